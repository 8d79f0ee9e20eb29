#ifndef ORACLE_H
#define ORACLE_H

#include <cstddef>
#include <cstdio>

// The one seam between the judge and the four programs: everything the
// judge knows of an exercise's answer comes through these two functions.

// The program being judged.
enum judged_program { JUDGED_TALLY, JUDGED_PREFIXCODE, JUDGED_BALANCE, JUDGED_INTERCHANGE };

// Writes the exact answer of program for the input read from fd (from where
// it stands) to out; false when reading, writing or memory fails.
bool exact_answer(judged_program program, int fd, FILE *out);

// Names the rule of the exercise that given, an answer to input, breaks:
// writes one sentence to words (unless words is null) and returns the
// rule's kind (> 0); 0 when given is the exact answer; -1 when they differ
// and no rule is named.
int rule_broken(judged_program program, const char *input, size_t n, const char *given, size_t m, FILE *words);

#endif
