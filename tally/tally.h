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

// What the ranking moves between entries.
struct Payload {
    unsigned char c;
    int32_t frequency, order;
};

// The payloads of a list, in chain order: at most 256.
struct ListPayloads {
    int32_t entries;
    Payload payload[256];
};

// Takes the payloads of the list held by head.
void takePayloads(const ListNode *head, ListPayloads *list);

// Writes the list as a Graphviz digraph: the head, then each record, in
// chain order along next, in rows of eight, labelled with its place in the
// chain (the order in which the records were made) and its payload.
void writeListDot(FILE *out, const ListNode *head);

// The exchanges of one ranking, in order: the places in the chain of the
// two entries of each.  A list of k entries is ranked in at most
// k(k-1)/2 exchanges.
struct SortSteps {
    int32_t exchanges;
    uint8_t i[32640], j[32640];
};

// Records one exchange in steps, a SortSteps: a SortWatch for --steps.
void recordExchange(void *steps, const ListNode *current, int32_t i, const ListNode *index, int32_t j);

// Writes the ranking step by step, one digraph a step: the list as built,
// whose payloads are in built, then the list after each exchange of steps,
// the two entries exchanged marked.  The graphs are bounded as steps.h
// says; returns the number of steps.
int64_t writeSortSteps(FILE *out, const ListPayloads *built, const SortSteps *steps);

#endif
