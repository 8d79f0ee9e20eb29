#include "namescan.h"

#include <cstring>

// A short name is held zero-padded in its field, so two short names are
// equal exactly when their fields are: a compare of the fields as wholes,
// with no search for either name's end.  The scan is most of the program's
// time on a large map.

#if !defined(__SSE2__) || defined(NAMESCAN_WORDWISE)

// The portable path: each field as three machine words.
struct field_words {
    uint64_t a, b;
    uint32_t c;
};

static field_words words_of(const char *field)
{
    field_words w;
    std::memcpy(&w.a, field, 8);
    std::memcpy(&w.b, field + 8, 8);
    std::memcpy(&w.c, field + 16, 4);
    return w;
}

int32_t scan_names(const Head *heads, int32_t size, const char key[NAMEFIELD])
{
    field_words k = words_of(key);
    for (int32_t i = 0; i < size; i++) {
        field_words e = words_of(heads[i].name);
        // One test for the three words: names alike in their first bytes,
        // as in a map's, would mislead a branch for each.
        if (((e.a ^ k.a) | (e.b ^ k.b) | (e.c ^ k.c)) == 0)
            return i;
    }
    return size;
}

#else

#include <emmintrin.h>

// The key as the compare of a field takes it: its first 16 bytes, and its
// last 4 in the low lane.
struct field_key {
    __m128i front, back;
};

static __m128i back_of(const char *field)
{
    uint32_t last;
    std::memcpy(&last, field + 16, sizeof last);
    return _mm_cvtsi32_si128(static_cast<int>(last));
}

static __m128i front_of(const char *field)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(field));
}

// True when entry's field equals the key.
static bool equal(const Head *entry, const field_key *k)
{
    __m128i front = _mm_cmpeq_epi8(front_of(entry->name), k->front);
    __m128i back = _mm_cmpeq_epi32(back_of(entry->name), k->back);
    return _mm_movemask_epi8(_mm_and_si128(front, back)) == 0xFFFF;
}

// Entries compared for one branch: eight measured faster than four by a
// tenth on large tables, sixteen no faster than eight.
constexpr int GROUP = 8;

// True when the first 16 bytes of one of the GROUP entries from entry
// equal the key's.
static bool front_in_group(const Head *entry, const field_key *k)
{
    unsigned equal = 0;
    for (int j = 0; j < GROUP; j++)
        equal |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(front_of(entry[j].name), k->front))) + 1;
    return (equal & 0x10000) != 0;
}

// GROUP entries at a time, one branch for them: names differ in their
// first 16 bytes far more often than in their last 4.  A group whose first bytes
// match is gone through again, entry by entry and whole, and the scan goes
// on past it when none matches whole.
int32_t scan_names(const Head *heads, int32_t size, const char key[NAMEFIELD])
{
    const field_key k = {front_of(key), back_of(key)};
    const Head *entry = heads, *end = heads + size;
    for (;;) {
        while (end - entry >= GROUP && !front_in_group(entry, &k))
            entry += GROUP;
        const Head *group_end = end - entry >= GROUP ? entry + GROUP : end;
        for (; entry != group_end; entry++) {
            if (equal(entry, &k))
                return static_cast<int32_t>(entry - heads);
        }
        if (entry == end)
            return size;
    }
}

#endif
