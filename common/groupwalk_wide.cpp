// The group walk with 32-byte compares, for processors with AVX2: built
// with them allowed, and run only where insertGroups finds them
// (groupwalk.cpp).  Everything here but insertGroupsWide is local to this
// file, so that no code built for AVX2 can stand in for a plain copy.
#include <immintrin.h>

#include "groupstages.h"
#include "groupwalk.h"

namespace {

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

struct Avx2Lanes {
    using Vector = __m256i;
    static constexpr size_t WIDTH = 32;

    static Vector load(const unsigned char *bytes)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes));
    }
    static Vector zero()
    {
        return _mm256_setzero_si256();
    }
    static Vector splat(unsigned char c)
    {
        return _mm256_set1_epi8(static_cast<char>(c));
    }
    static Vector equal(Vector a, Vector b)
    {
        return _mm256_cmpeq_epi8(a, b);
    }
    static Vector either(Vector a, Vector b)
    {
        return _mm256_or_si256(a, b);
    }
    static Vector add(Vector a, Vector b)
    {
        return _mm256_add_epi8(a, b);
    }
    // Adds the sum of each eight byte lanes of counts, counted down from
    // COUNT_BASE, to a 64-bit lane of sums.
    static Vector addLanes(Vector sums, Vector counts)
    {
        return _mm256_add_epi64(sums, _mm256_sad_epu8(counts, splat(COUNT_BASE)));
    }
    // The sum of the 64-bit lanes, which is less than 2^31.
    static int32_t total(Vector sums)
    {
        __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        return _mm_cvtsi128_si32(_mm_add_epi64(half, _mm_unpackhi_epi64(half, half)));
    }
    // The top bit of each lane.
    static uint32_t bits(Vector v)
    {
        return static_cast<uint32_t>(_mm256_movemask_epi8(v));
    }
    // Eight lanes at a time by one byte shuffle; each step writes eight
    // bytes, of which the kept ones are the first.  On x86 the byte q of the
    // masks is the mask of lanes 8q to 8q + 7.
    static size_t pack(const unsigned char *batch, const uint32_t *keep, unsigned char *out)
    {
        const auto *masks = reinterpret_cast<const unsigned char *>(keep);
        size_t n = 0;
        for (size_t q = 0; q < BATCH / 8; q++) {
            __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(batch + 8 * q));
            __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i *>(PACK.order[masks[q]]));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + n), _mm_shuffle_epi8(bytes, order));
            n += static_cast<size_t>(__builtin_popcount(masks[q]));
        }
        return n;
    }
};

} // namespace

size_t insertGroupsWide(ListNode **head, const unsigned char *bytes, size_t n, int32_t position)
{
    return insertStaged<Avx2Lanes>(head, bytes, n, position);
}
