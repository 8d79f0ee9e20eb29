#include "namesummary.h"

#include <cstring>

// The scan of the table reads 2 bytes an entry where the names take 32: on
// a large table that is the difference between a scan of the cache and a
// scan of memory.  The fields themselves are read only where the prints
// match, once in 65536 entries for names that differ.

uint16_t name_print(const char field[NAMEFIELD])
{
    // Names of a map share their length and most of their bytes
    // ("Station0042"): every byte must move every bit of the print.
    uint64_t a, b;
    uint32_t c;
    std::memcpy(&a, field, 8);
    std::memcpy(&b, field + 8, 8);
    std::memcpy(&c, field + 16, 4);
    uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ (c * 0x165667B19E3779F9ULL);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<uint16_t>(h >> 48);
}

static bool field_equal(const Head *entry, const char key[NAMEFIELD])
{
    return std::memcmp(entry->name, key, NAMEFIELD) == 0;
}

#if !defined(__SSE2__) || defined(NAMESCAN_WORDWISE)

// The portable path: a print at a time.
int32_t scan_prints(const Head *heads, int32_t size, const uint16_t *prints, uint16_t print, const char key[NAMEFIELD])
{
    for (int32_t i = 0; i < size; i++) {
        if (prints[i] == print && field_equal(&heads[i], key))
            return i;
    }
    return size;
}

#else

#include <emmintrin.h>

// 32 prints for one branch, as four compares of eight; where one matches,
// the matching entries in turn, in table order.
int32_t scan_prints(const Head *heads, int32_t size, const uint16_t *prints, uint16_t print, const char key[NAMEFIELD])
{
    const __m128i p = _mm_set1_epi16(static_cast<short>(print));
    for (int32_t i = 0; i < size; i += 32) {
        const auto *at = reinterpret_cast<const __m128i *>(prints + i);
        __m128i e0 = _mm_cmpeq_epi16(_mm_loadu_si128(at), p);
        __m128i e1 = _mm_cmpeq_epi16(_mm_loadu_si128(at + 1), p);
        __m128i e2 = _mm_cmpeq_epi16(_mm_loadu_si128(at + 2), p);
        __m128i e3 = _mm_cmpeq_epi16(_mm_loadu_si128(at + 3), p);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3))) == 0)
            continue;
        // A bit for each print, in table order.
        auto low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(e0, e1)));
        auto high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(e2, e3)));
        for (uint32_t bits = low | high << 16; bits != 0; bits &= bits - 1) {
            int32_t j = i + __builtin_ctz(bits);
            if (j >= size)
                return size;
            if (field_equal(&heads[j], key))
                return j;
        }
    }
    return size;
}

#endif
