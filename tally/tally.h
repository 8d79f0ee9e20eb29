#ifndef TALLY_H
#define TALLY_H

#include <cstdint>
#include <cstdio>

#include "freqlist.h"

// Ranks the list in place, most frequent first and, among equal counts, the
// earliest first occurrence first.  Moves c, frequency and order between
// entries; the links and the head are never changed.
void sortList(ListNode **head);

// Watches a ranking: sortList calls exchanged after each exchange of
// payloads, with the two entries, now holding each other's payload, and
// their places in the chain (i before j).
struct SortWatch {
    void (*exchanged)(void *context, const ListNode *current, int32_t i, const ListNode *index, int32_t j);
    void *context;
};

// Sets the watch of the rankings that follow, or none for null, as in a
// plain run.
void watchSortList(const SortWatch *watch);

// Writes one line for an exchange that has just been made, as a trace
// shows it: "swap I J: " and the two payloads as they were before it, each
// "'BYTE' COUNT at FIRST-POSITION", separated by " <> ".  A SortWatch for
// out.
void traceExchange(void *out, const ListNode *current, int32_t i, const ListNode *index, int32_t j);

// Writes one line per entry to out: the byte between apostrophes, a space and
// its count.  The line feed alone is shown as backslash and n.
void printList(ListNode *head, FILE *out);

// Writes one line per entry to out, in list order: "entry I: " and its
// payload, as traceExchange shows it.
void traceList(FILE *out, const ListNode *head);

// Writes the list as a Graphviz digraph: the head, then each record, in
// chain order along next, labelled with its place in the chain (the order
// in which the records were made) and its payload.
void writeListDot(FILE *out, const ListNode *head);

#endif
