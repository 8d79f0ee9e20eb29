/*
 * Turns what a check reports to its watcher into text: begintrace points the watcher at seecheck
 * with the record as context. Each bracket seen is written by putstep and kept as the latest, and
 * the verdict goes to putwhy, which reads that kept step.
 */
#include "trace.h"

static void putstep(FILE *out, const bracketseen *seen)
{
    if (seen->step == BRACKET_EMPTY) {
        std::fprintf(out, "%zu %c none pending\n", seen->offset, seen->bracket);
        return;
    }
    // Any step neither push nor full, a mismatch included, is written as "pop"; putwhy names the
    // mismatch.
    const char *what = seen->step == BRACKET_PUSH ? "push" : seen->step == BRACKET_FULL ? "full" : "pop";
    std::fprintf(out, "%zu %c %s ", seen->offset, seen->bracket, what);
    if (seen->S->top < 0)
        std::putc('-', out);
    for (int32_t i = 0; i <= seen->S->top; i++)
        std::putc(seen->S->data[i], out);
    std::putc('\n', out);
}

// Writes why the check fails, when it does: the step that failed it, or
// the innermost opening bracket left open on S.
static void putwhy(const balancetrace *trace, const sqstack *S)
{
    const bracketseen *last = &trace->last;
    // Before any bracket, last holds only zeros, so the verdict stands as the step and only the
    // stack is read.
    bracketstep failure = trace->examined ? last->step : BRACKET_VERDICT;
    if (failure == BRACKET_FULL)
        std::fprintf(trace->out, "more than %d pending\n", MAXSIZE);
    else if (failure == BRACKET_EMPTY)
        std::fprintf(trace->out, "'%c' with nothing pending\n", last->bracket);
    else if (failure == BRACKET_MISMATCH)
        std::fprintf(trace->out, "'%c' closes '%c'\n", last->bracket, last->popped);
    else if (S->top >= 0)
        std::fprintf(trace->out, "'%c' left open\n", S->data[S->top]);
}

static void seecheck(void *context, const bracketseen *seen)
{
    auto *trace = static_cast<balancetrace *>(context);
    if (seen->step == BRACKET_VERDICT) {
        putwhy(trace, seen->S);
        return;
    }
    // Copied, so that putwhy can still read the bracket and the one popped when the verdict comes.
    trace->last = *seen;
    trace->examined = true;
    putstep(trace->out, seen);
}

void begintrace(balancetrace *trace, FILE *out)
{
    trace->out = out;
    trace->examined = false;
    trace->last = {};
    trace->watch = {.see = seecheck, .context = trace};
}
