#include "groupwalk.h"

// Every byte's walk from the head follows the same entries in the same
// order, each stopping at its own.  So one walk serves a group of bytes:
// at each entry, every byte of the group is compared with it at once, and
// the walk ends when as many bytes have found their entries as the group
// holds.  On text that is most of a walk's cost spared.  Where the
// processor has AVX2, a walk in stretches takes over (groupwalk_wide.cpp).

#if !defined(__SSE2__) || defined(INPUT_BYTEWISE_WALK)

// The portable path: every byte walks the list itself, in insertBytes.
size_t insertGroups(ListNode ** /*head*/, const unsigned char * /*bytes*/, size_t /*n*/, int32_t /*position*/)
{
    return 0;
}

#else

#include <emmintrin.h>

// A group is 16 vectors of 16 bytes: measured best among 32 to 1024 bytes.
constexpr int VECTORS = 16;
constexpr size_t GROUP = size_t{16} * VECTORS;

// How many of the group's bytes, held in vectors, equal c.
static int32_t countEqual(const __m128i group[VECTORS], unsigned char c)
{
    __m128i k = _mm_set1_epi8(static_cast<char>(c));
    // Each equal byte compares to -1: subtracting counts it in its lane.
    __m128i lanes = _mm_setzero_si128();
    for (int v = 0; v < VECTORS; v++)
        lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(group[v], k));
    __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
}

// True when one of the first n entries of the list holds c.
static bool among(const ListNode *head, int32_t n, unsigned char c)
{
    for (const ListNode *entry = head; n > 0; entry = entry->next, n--) {
        if (entry->c == c)
            return true;
    }
    return false;
}

// Counts the GROUP bytes at bytes, the first at input position position.
static void insertGroup(ListNode **head, const unsigned char *bytes, int32_t position)
{
    __m128i group[VECTORS];
    for (int v = 0; v < VECTORS; v++)
        group[v] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes) + v);
    // A byte value has one entry: no byte is counted twice.
    int32_t counted = 0, entries = 0;
    for (ListNode *entry = *head; entry != nullptr; entry = entry->next, entries++) {
        int32_t equal = countEqual(group, entry->c);
        entry->frequency += equal;
        counted += equal;
        if (counted == static_cast<int32_t>(GROUP))
            return;
    }
    // The bytes whose value had no entry, in input order: the first of each
    // value makes its entry, as its own insertNode call would have, and the
    // others count in it.
    for (int32_t i = 0; i < static_cast<int32_t>(GROUP); i++) {
        if (!among(*head, entries, bytes[i]))
            insertNode(head, bytes[i], position + i);
    }
}

static size_t insertGroupsNarrow(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    size_t i = 0;
    for (; n - i >= GROUP; i += GROUP)
        insertGroup(head, bytes + i, position + static_cast<int32_t>(i));
    return i;
}

#ifndef GROUPWALK_WIDE

size_t insertGroups(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    return insertGroupsNarrow(head, bytes, n, position);
}

#else

#include "groupwalk_wide.h"

using InsertGroups = size_t (*)(ListNode **, const unsigned char *, size_t, int32_t);

// Run by the loader, once, before anything else of the program: the wider
// compares where the processor has them.  Nothing is set up yet, sanitizers
// included, so it asks the processor itself and touches nothing else.  Its
// name is a C one, which the ifunc below names alike for both compilers.
extern "C" __attribute__((no_sanitize("address", "undefined"))) InsertGroups groupwalk_pick_insert_groups()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
        return insertGroupsWide;
    return insertGroupsNarrow;
}

size_t insertGroups(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
    __attribute__((ifunc("groupwalk_pick_insert_groups")));

#endif

#endif
