#ifndef TALLY_H
#define TALLY_H

#include <cstdint>
#include <cstdio>

#include "freqlist.h"
#include "watch.h"

// What the ranking and the report did, told once it is done.
enum RankKind {
    RANK_BEGUN,     // sortList is about to rank the list as built
    RANK_EXCHANGED, // sortList exchanged the payloads of two entries
    RANK_PRINTED,   // printList wrote the report
};

struct RankSeen {
    RankKind kind = RANK_BEGUN;
    const ListNode *head = nullptr;
    // An exchange: the two entries, now holding each other's payload, and
    // their places in the chain, i before j.
    const ListNode *current = nullptr, *index = nullptr;
    int32_t i = 0, j = 0;
};

using RankWatch = Watcher<RankSeen>;

// Ranks the list in place, most frequent first and, among equal counts, the
// earliest first occurrence first.  Moves c, frequency and order between
// entries; the links and the head are never changed.
void sortList(ListNode **head, const RankWatch *watch = nullptr);

// Writes one line per entry to out: the byte between apostrophes, a space and
// its count.  The line feed alone is shown as backslash and n.
void printList(ListNode *head, FILE *out, const RankWatch *watch = nullptr);

// Who watches a run of tally: the building of the list, and its ranking
// and report.  Either may be null.
struct TallyWatch {
    const InsertWatch *insert;
    const RankWatch *rank;
};

// A run of tally: reads in to its end, building the list one insertNode
// call per byte, ranks it and writes the report to out.  The entries are
// never freed.  False when a read failed, after the report of what was
// read before it; the reason is then on standard error.
bool tally(int in, FILE *out, const TallyWatch *watch);

#endif
