#include "stackdot.h"

#include <cinttypes>

#include "trace.h"

void beginsteps(stacksteps *s, const bracketscan *k)
{
    s->count = 1;
    s->kept[0] = {.step = STEP_NONE, .offset = 0, .bracket = 0, .S = k->S};
}

void keepstep(stacksteps *s, const bracketscan *k, size_t offset, char b, bracketstep step)
{
    if (step == STEP_NONE)
        return;
    // Past the room, each step takes the last place: the latest is kept.
    int64_t at = s->count < STEPS_DRAWN ? s->count : STEPS_DRAWN - 1;
    s->kept[at] = {.step = step, .offset = offset, .bracket = b, .S = k->S};
    s->count++;
}

// Writes the stack S as a digraph's body: its slots from the bottom, on the
// left, to MAXSIZE - 1, the elements in the slots up to top, and a pointer
// to the top.  The slot at marked, if any, is marked, as failed when
// failed, and shows what it holds: the element a pop has just taken from
// it.  The pointer is marked failed when the step found nothing to pop.
static void writestack(FILE *out, const sqstack *S, int32_t marked, bool failed, bool topfailed)
{
    std::fputs("    graph [rankdir=TB, nodesep=0.05];\n"
               "    node [shape=box, width=0.45, fixedsize=true, fontname=\"Helvetica\"];\n",
               out);
    std::fprintf(out, "    top [shape=plaintext, width=1, label=\"top = %" PRId32 "\"%s];\n", S->top,
                 topfailed ? ", fontcolor=\"#c0392b\"" : "");
    for (int32_t i = 0; i < MAXSIZE; i++) {
        std::fprintf(out, "    s%" PRId32 " [label=\"", i);
        // Only the slots up to top hold elements: those above are never read.
        if (i <= S->top || i == marked)
            std::fprintf(out, "%c\\n%" PRId32 "\"", S->data[i], i);
        else
            std::fprintf(out, " \\n%" PRId32 "\", style=dashed, fontcolor=gray", i);
        if (i == marked)
            std::fputs(failed ? ", " STEP_FAILED : ", " STEP_MARKED, out);
        // A slot just emptied by a pop is drawn dashed, as the others above the top.
        if (i == marked && i > S->top)
            std::fputs(failed ? ", style=\"dashed,bold,filled\"" : ", style=\"dashed,bold\"", out);
        std::fputs("];\n", out);
    }
    // The bottom on the left.
    putOrderedRank(out, "s", MAXSIZE, nullptr);
    if (S->top >= 0)
        std::fprintf(out, "    top -> s%" PRId32 ";\n", S->top);
    else
        std::fputs("    top -> s0 [style=invis];\n", out);
}

// Writes the stack as the kept step left it, what the step changed marked.
static void writestepstack(FILE *out, const stackstep *kept)
{
    const sqstack *S = &kept->S;
    switch (kept->step) {
    case STEP_PUSH:
        writestack(out, S, S->top, false, false);
        break;
    case STEP_POP:
        writestack(out, S, S->top + 1, false, false);
        break;
    case STEP_MISMATCH: // the pop took an opening bracket of another pair
        writestack(out, S, S->top + 1, true, false);
        break;
    case STEP_FULL: // the push found no room above the top
        writestack(out, S, S->top, true, false);
        break;
    case STEP_EMPTY:
        writestack(out, S, -1, false, true);
        break;
    case STEP_NONE:
        writestack(out, S, -1, false, false);
        break;
    }
}

// Writes the graph of kept step k of n.
static void writestep(FILE *out, const stackstep *kept, int64_t k, int64_t n)
{
    beginStep(out, k);
    if (kept->step == STEP_NONE)
        std::fprintf(out, "the empty stack of %" PRId32 " slots", MAXSIZE);
    else
        putstep(out, &kept->S, kept->offset, kept->bracket, kept->step);
    endStepLabel(out, k, n);
    writestepstack(out, kept);
    std::fputs("}\n", out);
}

int64_t writestacksteps(FILE *out, const stacksteps *s)
{
    for (int64_t k = 0; k < s->count && k < STEPS_DRAWN; k++) {
        int64_t step = k < STEPS_DRAWN - 1 ? k : s->count - 1;
        writestep(out, &s->kept[k], step, s->count);
    }
    return s->count;
}

void writestackdot(FILE *out, const stacksteps *s)
{
    std::fputs("digraph balance {\n", out);
    writestepstack(out, &s->kept[s->count < STEPS_DRAWN ? s->count - 1 : STEPS_DRAWN - 1]);
    std::fputs("}\n", out);
}
