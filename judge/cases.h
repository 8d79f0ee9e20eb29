#ifndef CASES_H
#define CASES_H

#include <cstddef>
#include <cstdint>

#include "bytes.h"
#include "oracle.h"

// The inputs a program is judged on: first the fixed cases of its
// exercise (the examples and the edge cases that matter), then random ones
// drawn so that its rules matter, growing in size.  Cases stay within the
// limits inside which the exercise fixes the answer (words of at most 49
// bytes, names of at most 19, prefixcode inputs of at most 9999 bytes, no
// number that C libraries read differently); cases past them, where this
// project's own choices decide, are added only when asked for.

// Which cases a judging draws.
struct CaseSpace {
    judged_program program;
    uint64_t seed;
    size_t random; // random cases after the fixed ones
    bool beyond;   // also the cases past the exercise's limits
};

// One case: its input and what it is.
struct Case {
    Bytes input;
    const char *label; // a fixed case's name, or "random"
    bool beyond;       // past the exercise's limits
};

// The number of fixed cases, and of all cases, of space.
size_t fixedCases(const CaseSpace *space);
size_t allCases(const CaseSpace *space);

// Makes case index (from 0) of space into c, whose input is replaced: the
// same bytes for the same space and index on every machine.
void makeCase(const CaseSpace *space, size_t index, Case *c);

#endif
