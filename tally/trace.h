#ifndef TRACE_H
#define TRACE_H

#include <cstdio>

#include "tally.h"

// A trace of a run of tally, written to out as the run goes: the list as
// built, one line an entry in chain order, "entry I: 'BYTE' COUNT at
// FIRST-POSITION"; then each exchange of the ranking, "swap I J: " and the
// two payloads as they were before it, separated by " <> "; then the
// report, as a plain run writes it.
RankWatch traceTally(FILE *out);

#endif
