#ifndef VERDICT_H
#define VERDICT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "bytes.h"
#include "search.h"

// What a judging found, for its report.
struct Verdict {
    const char *program; // the exercise's program, "tally" ...
    char **argv;         // COMMAND and its ARGs
    uint64_t seed;
    size_t fixed, random; // cases of each sort
    bool beyond;          // cases past the exercise's limits were drawn too
    bool failed;          // a case failed; the rest says how
    size_t index;         // the first case that failed, from 0
    const char *label;    // what that case is
    bool caseBeyond;      // that case lies past the exercise's limits
    size_t caseLength;    // its input's length
    bool varies;          // run again alone, it did not fail alike
    Failure again;        // how that second run went
    const Found *found;   // the smallest failing input found, its answer and run
    const char *rule;     // the rule broken, one sentence, or null
    int ruleKind;         // its kind, or -1 where none is named
};

// Writes the report a person reads.
void writeVerdict(FILE *out, const Verdict *v);

// Writes the one line of JSON of a gradebook, its keys always the same.
void writeSummary(FILE *out, const Verdict *v);

// Writes a command for Debian's sh that gives the program input again as
// the judge gave it: a printf with octal escapes, and argv shell-quoted.
void writeShellCommand(FILE *out, const Bytes *input, char **argv);

#endif
