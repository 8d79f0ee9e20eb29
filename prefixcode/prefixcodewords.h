#ifndef PREFIXCODEWORDS_H
#define PREFIXCODEWORDS_H

#include "words.h"

// The words of prefixcode's pictures and steps, in both languages.

enum PrefixcodeText {
    PREFIXCODE_EMPTY_CODE, // the code of a lone leaf
    PREFIXCODE_LIST,       // the list's head reference
    PREFIXCODE_NEXT,       // a link of the list
    PREFIXCODE_ENTRY,      // the word for an entry of the list, in a step's words
    PREFIXCODE_LEGEND,     // what the marks of a step mean
    // Why an entry was taken out of the list: the rules of the build.
    PREFIXCODE_RULE_LOWEST,
    PREFIXCODE_RULE_MERGED_FIRST,
    PREFIXCODE_RULE_NEWEST_FIRST,
    PREFIXCODE_RULE_EARLIER_FIRST,
    // The rules an answer breaks.
    PREFIXCODE_WHY_LEAF_FIRST,
    PREFIXCODE_WHY_OLDEST_FIRST,
    PREFIXCODE_WHY_LATER_FIRST,
    PREFIXCODE_WHY_SECOND_ON_ZERO,
    PREFIXCODE_WHY_OTHER_OPTIMAL,
    PREFIXCODE_WHY_NOT_OPTIMAL,
    PREFIXCODE_WHY_ECHO,
    PREFIXCODE_WHY_LENGTH,
    PREFIXCODE_TEXTS,
};

// The steps of the build, the codes and the sum; those of insertNode are
// the list's own (freqlistwords.h).
enum PrefixcodeKind {
    PREFIXCODE_MERGE,
    PREFIXCODE_CODE,
    PREFIXCODE_CODE_EMPTY,
    PREFIXCODE_WEIGH,
    PREFIXCODE_KINDS,
};

extern const WordBook prefixcodeBook;

#endif
