#ifndef GROUPSTAGES_H
#define GROUPSTAGES_H

// The group walk in stages, written once for any width of vector compare
// and built for each in a file of its own (groupwalk.cpp, groupwalk_wide.cpp).
//
// Every byte's walk from the head follows the same entries in the same
// order, each stopping at its own, so bytes walk together: at each entry a
// batch of 256 bytes is compared with it at once, and its count raised by
// the number equal.  Most bytes of a text find their entries among the
// first few; a batch that walked all the way for its last few bytes would
// compare all 256 with every entry.  So the walk goes in stages, each over
// a stretch of the list: the bytes that a stage leaves unmatched are packed
// into the next stage's batch, with those that other groups left, and go on
// from where it stopped.  Each byte is still compared with every entry from
// the head to its own, in list order; the later stretches just compare far
// fewer bytes.
//
// A byte that finds no entry at the list's end has a value new to the list.
// The list must then grow exactly as one insertNode call per byte would
// have grown it: the entry of the value that occurred first comes first,
// with the position of that occurrence.  Such bytes are set aside; when the
// group that brought them in is done, every byte still waiting is walked to
// the end, so that all bytes of the values already listed are counted, and
// the new values get their entries in order of first occurrence.  At most
// 256 times in a run.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "freqlist.h"

// The batch: bytes compared with an entry at once.
constexpr size_t BATCH = 256;

// The stretches of the list: stage s walks from entry STAGE_FIRST[s] to the
// next stage's first, the last to the list's end.  In Vim's documentation a
// third of the bytes pass the 20th entry, one in ten the 48th, one in two
// hundred the 96th; random bytes pass the 20th to the 224th evenly.  A
// stretch costs a compare of each byte with each of its entries, and a
// packing of the bytes it leaves: these minimized the sum on both.
constexpr int STAGES = 6;
constexpr int32_t STAGE_FIRST[STAGES] = {0, 20, 48, 96, 160, 224};

// A lane of equal bytes counts down from here, as a compare gives -1 for
// equal: a vector of counts then sums as its distance from a vector of
// COUNT_BASE, with no step to negate it.
constexpr unsigned char COUNT_BASE = 0x80;

// Bytes a packing may write past its last byte.
constexpr size_t PACK_SLACK = 16;

// A stage's waiting bytes; after each batch that feeds it, fewer than BATCH.
struct WaitingBytes {
    ListNode *first; // the stage's first entry; null when the list is shorter
    size_t length;
    unsigned char bytes[2 * BATCH + PACK_SLACK];
};

// Stage 0 takes its batches straight from the input and waits for none.
// A stretch that ends before the list does keeps each entry's counts as
// lane sums of L's vectors, in sums by the entry's place in the list, and
// adds them to the entry when the call ends: see walkBatch.
template <class L>
struct GroupWalk {
    ListNode **head;
    WaitingBytes stages[STAGES];
    size_t strays; // bytes that found no entry
    unsigned char stray[STAGES * BATCH + PACK_SLACK];
    typename L::Vector sums[STAGE_FIRST[STAGES - 1]];
};

// Copies the bytes of batch whose lanes are set in keep, one mask of WIDTH
// lanes a vector, to out in turn, and returns how many: a lane at a time,
// for compares without a byte shuffle.
template <size_t WIDTH>
static size_t packLanes(const unsigned char *batch, const uint32_t *keep, unsigned char *out)
{
    size_t n = 0;
    for (size_t v = 0; v < BATCH / WIDTH; v++) {
        for (uint32_t m = keep[v]; m != 0; m &= m - 1)
            out[n++] = batch[v * WIDTH + static_cast<size_t>(__builtin_ctz(m))];
    }
    return n;
}

// Finds each stage's first entry, after the list has grown.
template <class L>
static void placeStages(GroupWalk<L> *walk)
{
    ListNode *entry = *walk->head;
    int32_t index = 0;
    for (int s = 0; s < STAGES; s++) {
        for (; entry != nullptr && index < STAGE_FIRST[s]; index++)
            entry = entry->next;
        walk->stages[s].first = entry;
    }
}

// The entries a batch of stage s is compared with end here: at the next
// stage's first, or at the list's end.
template <class L>
static ListNode *stageEnd(const GroupWalk<L> *walk, int s)
{
    return s + 1 < STAGES ? walk->stages[s + 1].first : nullptr;
}

// Compares the batch's first valid bytes with the entries of stage s, counts
// each equal byte in its entry, and hands on the bytes that are left: to
// the next stage, or, past the list's end, to the strays.  The bytes after
// valid hold a value that no entry of the stage has.
template <class L>
static void walkBatch(GroupWalk<L> *walk, int s, const unsigned char *batch, size_t valid)
{
    constexpr size_t VECTORS = BATCH / L::WIDTH;
    typename L::Vector group[VECTORS], seen[VECTORS];
    for (size_t v = 0; v < VECTORS; v++) {
        group[v] = L::load(batch + v * L::WIDTH);
        seen[v] = L::zero();
    }
    ListNode *end = stageEnd(walk, s);
    if (end != nullptr) {
        // Hardly a batch has all its bytes counted before the stretch ends,
        // so none is asked whether it has, and each entry's count stays a
        // vector until the call ends: of all the work on an entry, only the
        // compares are left.
        typename L::Vector *sums = walk->sums + STAGE_FIRST[s];
        for (ListNode *entry = walk->stages[s].first; entry != end; entry = entry->next, sums++) {
            typename L::Vector k = L::splat(entry->c), equal = L::splat(COUNT_BASE);
            for (size_t v = 0; v < VECTORS; v++) {
                typename L::Vector e = L::equal(group[v], k);
                seen[v] = L::either(seen[v], e);
                equal = L::add(equal, e);
            }
            *sums = L::addLanes(*sums, equal);
        }
    } else {
        // To the list's end: the walk stops where the last byte finds its entry.
        auto left = static_cast<int32_t>(valid);
        for (ListNode *entry = walk->stages[s].first; entry != end; entry = entry->next) {
            typename L::Vector k = L::splat(entry->c), equal = L::splat(COUNT_BASE);
            for (size_t v = 0; v < VECTORS; v++) {
                typename L::Vector e = L::equal(group[v], k);
                seen[v] = L::either(seen[v], e);
                equal = L::add(equal, e);
            }
            int32_t n = L::total(L::addLanes(L::zero(), equal));
            entry->frequency += n;
            left -= n;
            if (left == 0)
                return;
        }
    }
    // The lanes of each vector that hold one of the valid bytes and matched
    // no entry.
    constexpr uint32_t LANES = L::WIDTH == 32 ? ~uint32_t{0} : (uint32_t{1} << L::WIDTH) - 1;
    uint32_t keep[VECTORS], any = 0;
    for (size_t v = 0; v < VECTORS; v++)
        keep[v] = ~L::bits(seen[v]) & LANES;
    for (size_t v = valid / L::WIDTH; v < VECTORS; v++) {
        size_t lanes = valid > L::WIDTH * v ? valid - L::WIDTH * v : 0;
        keep[v] &= (uint32_t{1} << lanes) - 1;
    }
    for (size_t v = 0; v < VECTORS; v++)
        any |= keep[v];
    if (any == 0)
        return;
    if (end == nullptr) {
        walk->strays += L::pack(batch, keep, walk->stray + walk->strays);
    } else {
        WaitingBytes *next = &walk->stages[s + 1];
        next->length += L::pack(batch, keep, next->bytes + next->length);
    }
}

// Adds the counts kept as lane sums to their entries.
template <class L>
static void addSums(GroupWalk<L> *walk)
{
    ListNode *entry = *walk->head;
    for (int32_t i = 0; i < STAGE_FIRST[STAGES - 1] && entry != nullptr; i++, entry = entry->next) {
        entry->frequency += L::total(walk->sums[i]);
        walk->sums[i] = L::zero();
    }
}

// Walks stage s's full batches, and what they hand on, until fewer than a
// batch's bytes wait in each stage from s on.
template <class L>
static void runStage(GroupWalk<L> *walk, int s)
{
    WaitingBytes *stage = &walk->stages[s];
    while (stage->length >= BATCH) {
        walkBatch<L>(walk, s, stage->bytes, BATCH);
        stage->length -= BATCH;
        // Fewer than BATCH bytes are left: a batch's copy moves them, and
        // does not overlap.
        std::memcpy(stage->bytes, stage->bytes + BATCH, BATCH);
        if (s + 1 < STAGES)
            runStage<L>(walk, s + 1);
    }
}

// Walks every waiting byte to its entry or to the list's end.
template <class L>
static void flushStages(GroupWalk<L> *walk)
{
    for (int s = 1; s < STAGES; s++) {
        WaitingBytes *stage = &walk->stages[s];
        if (stage->length == 0)
            continue;
        // The head's value stands in for the missing bytes: no later entry has it.
        std::memset(stage->bytes + stage->length, (*walk->head)->c, BATCH - stage->length);
        walkBatch<L>(walk, s, stage->bytes, stage->length);
        stage->length = 0;
        if (s + 1 < STAGES)
            runStage<L>(walk, s + 1);
    }
}

// Gives the strays' values their entries, in order of first occurrence in
// region[0..n), the bytes since the last settling, which began at input
// position position.  The bytes before region were all counted, so every
// stray value first occurs in it; and as each stage hands on its bytes in
// the order it took them, the strays stand in input order.
template <class L>
static void listStrays(GroupWalk<L> *walk, const unsigned char *region, size_t n, int32_t position)
{
    ListNode *last = *walk->head;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    for (size_t i = 0; i < walk->strays; i++) {
        unsigned char c = walk->stray[i];
        ListNode *entry = last == nullptr ? *walk->head : last->next;
        while (entry != nullptr && entry->c != c)
            entry = entry->next;
        if (entry != nullptr) {
            entry->frequency++;
        } else {
            auto first = static_cast<const unsigned char *>(std::memchr(region, c, n));
            insertNode(walk->head, c, position + static_cast<int32_t>(first - region));
        }
    }
    walk->strays = 0;
    placeStages(walk);
}

// Counts the bytes at the front of bytes[0..n), the first at input position
// position, a batch at a time, as one insertNode call for each would, and
// returns how many it counted: every whole batch.
template <class L>
static size_t insertStaged(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    GroupWalk<L> walk;
    walk.head = head;
    // Zeroed, so that no copy of a stage's waiting bytes reads bytes never written.
    for (WaitingBytes &stage : walk.stages) {
        stage.length = 0;
        std::memset(stage.bytes, 0, sizeof stage.bytes);
    }
    walk.strays = 0;
    for (typename L::Vector &sum : walk.sums)
        sum = L::zero();
    placeStages(&walk);
    size_t settled = 0, i = 0;
    for (; n - i >= BATCH; i += BATCH) {
        walkBatch<L>(&walk, 0, bytes + i, BATCH);
        if (walk.stages[1].length >= BATCH)
            runStage<L>(&walk, 1);
        if (walk.strays == 0)
            continue;
        flushStages<L>(&walk);
        listStrays(&walk, bytes + settled, i + BATCH - settled, position + static_cast<int32_t>(settled));
        settled = i + BATCH;
    }
    flushStages<L>(&walk);
    if (walk.strays != 0)
        listStrays(&walk, bytes + settled, i - settled, position + static_cast<int32_t>(settled));
    addSums(&walk);
    return i;
}

// insertGroups with the widest compares the processor has (AVX2): built
// only where the compiler makes them (groupwalk_wide.cpp).
size_t insertGroupsWide(ListNode **head, const unsigned char *bytes, size_t n, int32_t position);

#endif
