#ifndef TRACE_H
#define TRACE_H

#include <cstddef>
#include <cstdio>

#include "check.h"

// Writes what byte b, at offset in the word, did to the check k, when it was
// a bracket examined: "OFFSET BRACKET push|pop|full PENDING", the pending
// opening brackets bottom first, or "-" when none are ("full": the bracket
// found MAXSIZE pending and was refused); "OFFSET BRACKET none pending" for
// a closing bracket that found nothing to pop.
void tracestep(FILE *out, const bracketscan *k, size_t offset, char b, bracketstep step);

// Writes the words of that line, without its line feed, for a step that
// left the stack S.
void putstep(FILE *out, const sqstack *S, size_t offset, char b, bracketstep step);

// Writes one line saying why the check k fails, when it does: the step that
// failed it, or the innermost opening bracket left open.
void tracewhy(FILE *out, const bracketscan *k);

#endif
