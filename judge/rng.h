#ifndef RNG_H
#define RNG_H

#include <cstdint>

// The judge's own generator of random numbers (SplitMix64), so that a seed
// gives the same cases on every machine, library and build: the standard
// library's distributions differ between libraries.
struct Rng {
    uint64_t state;
};

// Starts the stream of case number stream of seed: each case draws from a
// stream of its own, so that it is the same whatever is drawn before it.
void rngStart(Rng *r, uint64_t seed, uint64_t stream);

// The next 64 random bits.
uint64_t rngNext(Rng *r);

// A number from 0 to n - 1, n > 0.
uint32_t rngBelow(Rng *r, uint32_t n);

// A number from low to high, both included, low <= high.
uint32_t rngBetween(Rng *r, uint32_t low, uint32_t high);

// True percent times in a hundred.
bool rngChance(Rng *r, uint32_t percent);

#endif
