#ifndef TALLY_H
#define TALLY_H

#include <cstdint>
#include <cstdio>

#include "freqlist.h"

// Ranks the list in place, most frequent first and, among equal counts, the
// earliest first occurrence first.  Moves c, frequency and order between
// entries; the links and the head are never changed.
void sortList(ListNode **head);

// Writes one line per entry to out: the byte between apostrophes, a space and
// its count.  The line feed alone is shown as backslash and n.
void printList(ListNode *head, FILE *out);

#endif
