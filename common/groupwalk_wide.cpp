// The group walk in stretches of the list, with 32-byte compares: built
// with AVX2 allowed, and run only where insertGroups finds it
// (groupwalk.cpp).  Everything here but insertGroupsWide is local to this
// file, so that no code built for AVX2 can stand in for a plain copy.
//
// Every byte's walk from the head follows the same entries in the same
// order, each stopping at its own, so bytes walk together: at each entry a
// batch of 256 bytes is compared with it at once, and its count raised by
// the number equal.  Most bytes of a text find their entries among the
// first few; a batch that walked all the way for its last few bytes would
// compare all 256 with every entry.  So the walk goes in stages, each over
// a stretch of the list: the bytes that a stage leaves unmatched are packed
// into the next stage's batch, with those that other groups left, and go on
// from where they stopped.  Each byte is still compared with every entry
// from the head to its own, in list order; the later stretches just compare
// far fewer bytes.
//
// A byte that finds no entry at the list's end has a value new to the list.
// The list must then grow exactly as one insertNode call per byte would
// have grown it: the entry of the value that occurred first comes first,
// with the position of that occurrence.  Such bytes are set aside; when the
// group that brought them in is done, every byte still waiting is walked to
// the end, so that all bytes of the values already listed are counted, and
// the new values get their entries in order of first occurrence.  At most
// 256 times in a run.
#include "groupwalk_wide.h"

#include <cstring>
#include <immintrin.h>

namespace {

// The input is taken a group of bytes at a time, each compared with an
// entry at once: eight vectors, which with a mask for each fit in the 16
// registers.
constexpr size_t GROUP = 256;
constexpr size_t VECTORS = GROUP / 32;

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
constexpr char COUNT_BASE = static_cast<char>(0x80);

// Bytes a packing may write past its last byte.
constexpr size_t PACK_SLACK = 16;

// A stage's waiting bytes: after each batch that feeds it, fewer than a
// group.  Past stage 0 a lane may be empty: it then holds the head's value,
// which no entry after the head has.
struct WaitingBytes {
    ListNode *first; // the stage's first entry; null when the list is shorter
    size_t length;
    unsigned char bytes[2 * GROUP + PACK_SLACK];
};

// Stage 0 takes its batches straight from the input and waits for none.  A
// stretch that ends before the list does keeps each entry's count as sums
// of its lanes, in sums by the entry's place in the list, and adds them to
// the entry when the call ends: see walkBatch.
struct GroupWalk {
    ListNode **head;
    WaitingBytes stages[STAGES];
    size_t strays; // bytes that found no entry
    unsigned char stray[STAGES * GROUP + PACK_SLACK];
    __m256i sums[STAGE_FIRST[STAGES - 1]];
};

// For each 8-bit mask, the shuffle that gathers the bytes of its set bits
// to the front, in order.
struct PackTable {
    unsigned char order[256][16];
};

constexpr PackTable makePackTable()
{
    PackTable table{};
    for (unsigned mask = 0; mask < 256; mask++) {
        unsigned taken = 0;
        for (unsigned lane = 0; lane < 8; lane++) {
            if ((mask >> lane & 1) != 0)
                table.order[mask][taken++] = static_cast<unsigned char>(lane);
        }
    }
    return table;
}

constexpr PackTable PACK = makePackTable();

// Copies the bytes of batch whose lanes are set in keep, a 32-bit mask a
// vector, to out in turn, and returns how many.  Eight lanes at a time by
// one byte shuffle; each step writes eight bytes, of which the kept ones
// are the first.
size_t pack(const unsigned char *batch, const uint32_t keep[VECTORS], unsigned char *out)
{
    size_t n = 0;
    for (size_t v = 0; v < VECTORS; v++) {
        for (size_t q = 0; q < 4; q++) {
            unsigned mask = keep[v] >> (8 * q) & 0xFF;
            __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(batch + 32 * v + 8 * q));
            __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i *>(PACK.order[mask]));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + n), _mm_shuffle_epi8(bytes, order));
            n += static_cast<size_t>(__builtin_popcount(mask));
        }
    }
    return n;
}

// Adds the sum of each eight lanes of counts, counted down from COUNT_BASE,
// to a 64-bit lane of sums.
__m256i addLanes(__m256i sums, __m256i counts)
{
    return _mm256_add_epi64(sums, _mm256_sad_epu8(counts, _mm256_set1_epi8(COUNT_BASE)));
}

// The sum of the 64-bit lanes, which is less than 2^31.
int32_t total(__m256i sums)
{
    __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return _mm_cvtsi128_si32(_mm_add_epi64(half, _mm_unpackhi_epi64(half, half)));
}

// Finds each stage's first entry, after the list has grown.
void placeStages(GroupWalk *walk)
{
    ListNode *entry = *walk->head;
    int32_t index = 0;
    for (int s = 0; s < STAGES; s++) {
        for (; entry != nullptr && index < STAGE_FIRST[s]; index++)
            entry = entry->next;
        walk->stages[s].first = entry;
    }
}

// Compares the batch of stage s with the entries of its stretch, counts
// each equal byte in its entry, and hands on the bytes that are left: to
// the next stage, or, past the list's end, to the strays.
void walkBatch(GroupWalk *walk, int s, const unsigned char *batch)
{
    const __m256i empty = _mm256_set1_epi8(static_cast<char>(s == 0 ? 0 : (*walk->head)->c));
    __m256i group[VECTORS], seen[VECTORS];
    uint32_t live[VECTORS];
    for (size_t v = 0; v < VECTORS; v++) {
        group[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(batch) + v);
        seen[v] = _mm256_setzero_si256();
        live[v] =
            s == 0 ? ~uint32_t{0} : ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(group[v], empty)));
    }
    ListNode *end = s + 1 < STAGES ? walk->stages[s + 1].first : nullptr;
    if (end != nullptr) {
        // Hardly a batch has all its bytes counted before the stretch ends,
        // so none is asked whether it has, and each entry's count stays a
        // vector until the call ends: of all the work on an entry, only the
        // compares are left.
        __m256i *sums = walk->sums + STAGE_FIRST[s];
        for (ListNode *entry = walk->stages[s].first; entry != end; entry = entry->next, sums++) {
            __m256i k = _mm256_set1_epi8(static_cast<char>(entry->c)), equal = _mm256_set1_epi8(COUNT_BASE);
            for (size_t v = 0; v < VECTORS; v++) {
                __m256i e = _mm256_cmpeq_epi8(group[v], k);
                seen[v] = _mm256_or_si256(seen[v], e);
                equal = _mm256_add_epi8(equal, e);
            }
            *sums = addLanes(*sums, equal);
        }
    } else {
        // To the list's end: the walk stops where the last byte finds its entry.
        int32_t left = 0;
        for (uint32_t lanes : live)
            left += __builtin_popcount(lanes);
        for (ListNode *entry = walk->stages[s].first; entry != nullptr && left > 0; entry = entry->next) {
            __m256i k = _mm256_set1_epi8(static_cast<char>(entry->c)), equal = _mm256_set1_epi8(COUNT_BASE);
            for (size_t v = 0; v < VECTORS; v++) {
                __m256i e = _mm256_cmpeq_epi8(group[v], k);
                seen[v] = _mm256_or_si256(seen[v], e);
                equal = _mm256_add_epi8(equal, e);
            }
            int32_t n = total(addLanes(_mm256_setzero_si256(), equal));
            entry->frequency += n;
            left -= n;
        }
        if (left == 0)
            return;
    }
    // The bytes that matched no entry.
    uint32_t keep[VECTORS], any = 0;
    for (size_t v = 0; v < VECTORS; v++) {
        keep[v] = ~static_cast<uint32_t>(_mm256_movemask_epi8(seen[v])) & live[v];
        any |= keep[v];
    }
    if (any == 0)
        return;
    if (end == nullptr) {
        walk->strays += pack(batch, keep, walk->stray + walk->strays);
    } else {
        WaitingBytes *next = &walk->stages[s + 1];
        next->length += pack(batch, keep, next->bytes + next->length);
    }
}

// Adds the counts kept as lane sums to their entries.
void addSums(GroupWalk *walk)
{
    ListNode *entry = *walk->head;
    for (int32_t i = 0; i < STAGE_FIRST[STAGES - 1] && entry != nullptr; i++, entry = entry->next) {
        entry->frequency += total(walk->sums[i]);
        walk->sums[i] = _mm256_setzero_si256();
    }
}

// Walks stage s's full batches, and what they hand on, until fewer than a
// group's bytes wait in each stage from s on.
void runStage(GroupWalk *walk, int s)
{
    WaitingBytes *stage = &walk->stages[s];
    while (stage->length >= GROUP) {
        walkBatch(walk, s, stage->bytes);
        stage->length -= GROUP;
        // Fewer than a group's bytes are left: a group's copy moves them,
        // and does not overlap.
        std::memcpy(stage->bytes, stage->bytes + GROUP, GROUP);
        if (s + 1 < STAGES)
            runStage(walk, s + 1);
    }
}

// Walks every waiting byte to its entry or to the list's end.
void flushStages(GroupWalk *walk)
{
    for (int s = 1; s < STAGES; s++) {
        WaitingBytes *stage = &walk->stages[s];
        if (stage->length == 0)
            continue;
        // The missing bytes are empty lanes.
        std::memset(stage->bytes + stage->length, (*walk->head)->c, GROUP - stage->length);
        walkBatch(walk, s, stage->bytes);
        stage->length = 0;
        if (s + 1 < STAGES)
            runStage(walk, s + 1);
    }
}

// Gives the strays' values their entries, in order of first occurrence in
// region[0..n), the bytes since the last settling, which began at input
// position position.  The bytes before region were all counted, so every
// stray value first occurs in it; and as each stage hands on its bytes in
// the order it took them, the strays stand in input order.
void listStrays(GroupWalk *walk, const unsigned char *region, size_t n, int32_t position)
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

} // namespace

size_t insertGroupsWide(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    GroupWalk walk;
    walk.head = head;
    // Zeroed, so that no copy of a stage's waiting bytes reads bytes never written.
    for (WaitingBytes &stage : walk.stages) {
        stage.length = 0;
        std::memset(stage.bytes, 0, sizeof stage.bytes);
    }
    walk.strays = 0;
    for (__m256i &sum : walk.sums)
        sum = _mm256_setzero_si256();
    placeStages(&walk);
    size_t settled = 0, i = 0;
    for (; n - i >= GROUP; i += GROUP) {
        walkBatch(&walk, 0, bytes + i);
        if (walk.stages[1].length >= GROUP)
            runStage(&walk, 1);
        if (walk.strays == 0)
            continue;
        flushStages(&walk);
        listStrays(&walk, bytes + settled, i + GROUP - settled, position + static_cast<int32_t>(settled));
        settled = i + GROUP;
    }
    flushStages(&walk);
    if (walk.strays != 0)
        listStrays(&walk, bytes + settled, i - settled, position + static_cast<int32_t>(settled));
    addSums(&walk);
    return i;
}
