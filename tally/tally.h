#ifndef TALLY_H
#define TALLY_H

#include <cstdint>
#include <cstdio>

#include "freqlist.h"

// Ranks the list in place, most frequent first and, among equal counts, the
// earliest first occurrence first.  Moves c, frequency and order between
// entries; the links and the head are never changed.
void sortList(ListNode **head);

// Ranks the list as sortList does and, unless trace is null, writes to it
// one line per exchange, before it is made: "swap I J: " and the payloads
// of the entries at positions I and J of the chain, each "'BYTE' COUNT at
// FIRST-POSITION", separated by " <> ".
void sortListTraced(ListNode **head, FILE *trace);

// Writes one line per entry to out: the byte between apostrophes, a space and
// its count.  The line feed alone is shown as backslash and n.
void printList(ListNode *head, FILE *out);

// Writes one line per entry to out, in list order: "entry I: " and its
// payload, as sortListTraced shows it.
void traceList(FILE *out, const ListNode *head);

// Writes the list as a Graphviz digraph: the head, then each record, in
// chain order along next, labelled with its place in the chain (the order
// in which the records were made) and its payload.
void writeListDot(FILE *out, const ListNode *head);

#endif
