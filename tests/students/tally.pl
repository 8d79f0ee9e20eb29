#!/usr/bin/perl
# A student's tally in Perl, reading the file named on its command line:
# the counts of each byte, the most frequent first, ties by first occurrence.
use strict;
use warnings;

open(my $in, '<:raw', $ARGV[0]) or die "$ARGV[0]: $!\n";
local $/;
my $text = <$in> // '';
my (%count, %first);
my $pos = 0;
for my $c (split //, $text) {
    $first{$c} = $pos unless exists $first{$c};
    $count{$c}++;
    $pos++;
}
binmode(STDOUT, ':raw');
for my $c (sort { $count{$b} <=> $count{$a} or $first{$a} <=> $first{$b} } keys %count) {
    my $shown = $c eq "\n" ? '\n' : $c;
    print "'$shown' $count{$c}\n";
}
