#include "rng.h"

// SplitMix64's finalizer: every bit of x stirs every bit of the result.
static uint64_t mix(uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

void rngStart(Rng *r, uint64_t seed, uint64_t stream)
{
    r->state = mix(seed) ^ mix(stream + 0x9E3779B97F4A7C15u);
}

uint64_t rngNext(Rng *r)
{
    r->state += 0x9E3779B97F4A7C15u;
    return mix(r->state);
}

uint32_t rngBelow(Rng *r, uint32_t n)
{
    // The high 32 bits scaled to n: integer arithmetic only, the same
    // everywhere; the bias of at most n / 2^32 does not matter here.
    return static_cast<uint32_t>(((rngNext(r) >> 32) * n) >> 32);
}

uint32_t rngBetween(Rng *r, uint32_t low, uint32_t high)
{
    return low + rngBelow(r, high - low + 1);
}

bool rngChance(Rng *r, uint32_t percent)
{
    return rngBelow(r, 100) < percent;
}
