#ifndef SHRINK_H
#define SHRINK_H

#include "search.h"

// Most runs a shrinking makes, counted as a judge running one at a time
// would make them, so that the result is the same with any number of jobs.
constexpr size_t SHRINK_RUNS = 3000;

// Makes found's input smaller while the program still fails on it as it
// failed before (failsAlike): drops halves of it, then smaller chunks, then
// what keeps the program's input meaningful (records, not bytes, of a line
// map; a pair of brackets; a shorter name), and replaces bytes by simpler
// ones already present.  found keeps the smallest failing probe and its
// run.  SEARCH_FOUND when done; otherwise what stopped it.
search_end shrinkFailure(Judge *j, Found *found);

// The starts of the units that shrinking drops for program: each byte, or
// for interchange each record (the white space before it and its three
// words) and what follows the last.  Writes at most room starts and
// returns how many there are; starts[count] is not written.
size_t shrinkUnits(judged_program program, const Bytes *input, size_t *starts, size_t room);

#endif
