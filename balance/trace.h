#ifndef TRACE_H
#define TRACE_H

#include <cstdio>

#include "check.h"

// A trace of a check, written to out as it goes: for each bracket examined
// "OFFSET BRACKET push|pop|full PENDING", the pending opening brackets
// bottom first, or "-" when none are ("full": the bracket found MAXSIZE
// pending and was refused); "OFFSET BRACKET none pending" for a closing
// bracket that found nothing to pop; then one line saying why the check
// fails, when it does: the step that failed it, or the innermost opening
// bracket left open.  The watcher points into the record: it must stay
// where it is while it watches.
struct balancetrace {
    FILE *out;
    bracketseen last; // the latest bracket examined
    bool examined;    // some bracket was
    checkwatch watch;
};

void begintrace(balancetrace *trace, FILE *out);

#endif
