#include "groupwalk.h"

#if !defined(__SSE2__) || defined(INPUT_BYTEWISE_WALK)

// The portable path: every byte walks the list itself, in insertBytes.
size_t insertGroups(ListNode ** /*head*/, const unsigned char * /*bytes*/, size_t /*n*/, int32_t /*position*/)
{
    return 0;
}

#else

#include <emmintrin.h>

#include "groupstages.h"

namespace {

// The compares every x86-64 processor has: 16 bytes at a time.
struct Sse2Lanes {
    using Vector = __m128i;
    static constexpr size_t WIDTH = 16;

    static Vector load(const unsigned char *bytes)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    }
    static Vector zero()
    {
        return _mm_setzero_si128();
    }
    static Vector splat(unsigned char c)
    {
        return _mm_set1_epi8(static_cast<char>(c));
    }
    static Vector equal(Vector a, Vector b)
    {
        return _mm_cmpeq_epi8(a, b);
    }
    static Vector either(Vector a, Vector b)
    {
        return _mm_or_si128(a, b);
    }
    static Vector add(Vector a, Vector b)
    {
        return _mm_add_epi8(a, b);
    }
    // Adds the sum of each eight byte lanes of counts, counted down from
    // COUNT_BASE, to a 64-bit lane of sums.
    static Vector addLanes(Vector sums, Vector counts)
    {
        return _mm_add_epi64(sums, _mm_sad_epu8(counts, splat(COUNT_BASE)));
    }
    // The sum of the 64-bit lanes, which is less than 2^31.
    static int32_t total(Vector sums)
    {
        return _mm_cvtsi128_si32(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums)));
    }
    // The top bit of each lane.
    static uint32_t bits(Vector v)
    {
        return static_cast<uint32_t>(_mm_movemask_epi8(v));
    }
    static size_t pack(const unsigned char *batch, const uint32_t *keep, unsigned char *out)
    {
        return packLanes<WIDTH>(batch, keep, out);
    }
};

} // namespace

#ifndef GROUPWALK_WIDE

size_t insertGroups(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    return insertStaged<Sse2Lanes>(head, bytes, n, position);
}

#else

static size_t insertGroupsNarrow(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    return insertStaged<Sse2Lanes>(head, bytes, n, position);
}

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
