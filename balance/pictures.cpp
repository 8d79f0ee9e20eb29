#include "pictures.h"

#include <cinttypes>

#include "balancewords.h"
#include "dot.h"

// The phases of a check, and the function that acts in each.
enum phase { SCAN, VERDICT, PHASES };
static const char *const phasenames[PHASES] = {"scan", "verdict"};
static const char *const phasefunctions[PHASES] = {"check", "check"};

// How a picture of the stack marks it: the slot the step changed (-1:
// none) and whether the step failed, the top pointer when the step found
// nothing to pop, and every element when they are left open.
struct stackmarks {
    int32_t slot;
    bool failed;
    bool topfailed;
    bool allfailed;
};

static const stackmarks nomarks = {.slot = -1, .failed = false, .topfailed = false, .allfailed = false};

// The marks of the picture of a bracket step.
static stackmarks marksof(const bracketseen *seen)
{
    const sqstack *S = seen->S;
    switch (seen->step) {
    case BRACKET_PUSH:
        return {.slot = S->top, .failed = false, .topfailed = false, .allfailed = false};
    case BRACKET_POP: // the slot the pop has just emptied, which shows what it held
        return {.slot = S->top + 1, .failed = false, .topfailed = false, .allfailed = false};
    case BRACKET_MISMATCH: // the pop took an opening bracket of another pair
        return {.slot = S->top + 1, .failed = true, .topfailed = false, .allfailed = false};
    case BRACKET_FULL: // the push found no room above the top
        return {.slot = S->top, .failed = true, .topfailed = false, .allfailed = false};
    case BRACKET_EMPTY:
        return {.slot = -1, .failed = false, .topfailed = true, .allfailed = false};
    case BRACKET_VERDICT:
        break;
    }
    return nomarks;
}

// Writes the stack S as a digraph's body: its slots from the bottom, on the
// left, to MAXSIZE - 1, the elements in the slots up to top, and a pointer
// to the top, marked as marks says.  A slot just emptied by a pop shows
// what it held, drawn dashed as the others above the top.
static void writestack(const balancepictures *p, const sqstack *S, const stackmarks *marks)
{
    FILE *out = p->out;
    std::fputs("    graph [rankdir=TB, nodesep=0.05];\n"
               "    node [shape=box, width=0.45, fixedsize=true, fontname=\"Helvetica\"];\n",
               out);
    std::fputs(marks->topfailed ? "    top [shape=box, width=1, " : "    top [shape=plaintext, width=1, ", out);
    const Value top = numberValue(S->top);
    DotString label;
    std::fputs("label=", out);
    openDot(&label, out, DOT_LABEL);
    putDotWords(&label, said(&balanceBook.texts[BALANCE_TOP], p->language), &top, 1);
    closeDot(&label);
    std::fputs(marks->topfailed ? ", " STEP_FAILED "];\n" : "];\n", out);
    for (int32_t i = 0; i < MAXSIZE; i++) {
        bool marked = i == marks->slot || (marks->allfailed && i <= S->top);
        bool failed = marked && (marks->failed || marks->allfailed);
        // Only the slots up to top hold elements: those above are never read.
        if (i <= S->top || marked)
            std::fprintf(out, "    s%" PRId32 " [label=\"%c\\n%" PRId32 "\"", i, S->data[i], i);
        else
            std::fprintf(out, "    s%" PRId32 " [label=\" \\n%" PRId32 "\", style=dashed, fontcolor=gray", i, i);
        if (marked && i > S->top)
            std::fputs(failed ? ", color=\"#c0392b\", penwidth=3, style=\"dashed,bold,filled\", fillcolor=\"#f5b7b1\""
                              : ", " STEP_MARKED ", style=\"dashed,bold\"",
                       out);
        else if (marked)
            std::fputs(failed ? ", " STEP_FAILED : ", " STEP_MARKED, out);
        std::fputs("];\n", out);
    }
    // The bottom on the left.
    putRow(out, nullptr, "s", 0, MAXSIZE, nullptr, true);
    if (S->top >= 0)
        std::fprintf(out, "    top -> s%" PRId32 ";\n", S->top);
    else
        std::fputs("    top -> s0 [style=invis];\n", out);
}

static void seefordot(void *context, const bracketseen *seen)
{
    auto *p = static_cast<balancepictures *>(context);
    if (seen->step != BRACKET_VERDICT) {
        p->last = *seen;
        p->S = *seen->S;
        p->examined = true;
        return;
    }
    const stackmarks marks = p->examined ? marksof(&p->last) : nomarks;
    std::fputs("digraph balance {\n", p->out);
    writestack(p, p->examined ? &p->S : seen->S, &marks);
    std::fputs("}\n", p->out);
}

void begindot(balancepictures *pictures, FILE *out, Language language)
{
    *pictures = {};
    pictures->out = out;
    pictures->language = language;
    pictures->watch = {.see = seefordot, .context = pictures};
}

static const StepPhases phases = {.names = phasenames, .functions = phasefunctions};

// Draws the step just taken, of kind (or the fold it closes, when kind is
// null), with values, the bytes of the input it read, and the stack S
// marked as marks says.
static void drawstep(balancepictures *p, const StepKind *kind, const Value *values, int count, size_t inputat,
                     size_t inputlength, const sqstack *S, const stackmarks *marks)
{
    const StepWords words = {.kind = kind, .values = values, .count = count};
    beginKindStep(p->out, &p->run, &phases, &words, static_cast<int64_t>(inputat), static_cast<int64_t>(inputlength),
                  &balanceBook, said(&balanceBook.texts[BALANCE_LEGEND], p->language), p->language);
    writestack(p, S, kind != nullptr ? marks : &nomarks);
    endStep(p->out);
}

// The closing bracket of the pair that opening opens.
static char closer(char opening)
{
    return opening == '(' ? ')' : opening == '[' ? ']' : '}';
}

static void drawbracket(balancepictures *p, StepFate fate, const bracketseen *seen)
{
    static const BalanceKind kinds[] = {BALANCE_PUSH, BALANCE_POP, BALANCE_PUSH_FULL, BALANCE_POP_EMPTY,
                                        BALANCE_POP_MISMATCH};
    const char closing = closer(seen->popped);
    const Value values[] = {shownValue(&seen->bracket, 1, SHOW_BYTE), numberValue(static_cast<int64_t>(seen->offset)),
                            numberValue(seen->step == BRACKET_FULL ? MAXSIZE : seen->S->top + 1),
                            shownValue(&seen->popped, 1, SHOW_BYTE), shownValue(&closing, 1, SHOW_BYTE)};
    const stackmarks marks = marksof(seen);
    const StepKind *kind = fate == STEP_DRAWN ? &balanceBook.kinds[kinds[seen->step]] : nullptr;
    drawstep(p, kind, values, 5, seen->start + seen->offset, 1, seen->S, &marks);
}

static void drawverdict(balancepictures *p, StepFate fate, const bracketseen *seen)
{
    const bracketseen *last = &p->last;
    BalanceKind kind = BALANCE_MATCH;
    stackmarks marks = nomarks;
    if (p->examined && last->step == BRACKET_FULL)
        kind = BALANCE_FAILED_FULL;
    else if (p->examined && last->step == BRACKET_EMPTY)
        kind = BALANCE_FAILED_EMPTY;
    else if (p->examined && last->step == BRACKET_MISMATCH)
        kind = BALANCE_FAILED_MISMATCH;
    else if (seen->S->top >= 0)
        kind = BALANCE_LEFT_OPEN;
    if (kind != BALANCE_MATCH && kind != BALANCE_LEFT_OPEN)
        marks = marksof(last);
    if (kind == BALANCE_LEFT_OPEN)
        marks.allfailed = true;
    const sqstack *S = kind == BALANCE_MATCH || kind == BALANCE_LEFT_OPEN ? seen->S : &p->S;
    int32_t top = seen->S->top;
    const char innermost = top >= 0 ? seen->S->data[top] : '\0';
    const bool failed = kind != BALANCE_MATCH && kind != BALANCE_LEFT_OPEN;
    const Value values[] = {
        numberValue(failed ? static_cast<int64_t>(last->offset) : top + 1),
        failed ? shownValue(&last->bracket, 1, SHOW_BYTE) : shownValue(&innermost, 1, SHOW_BYTE),
        failed ? shownValue(&last->popped, 1, SHOW_BYTE)
               : numberValue(top >= 0 ? static_cast<int64_t>(p->pushedat[top]) : 0),
    };
    drawstep(p, fate == STEP_DRAWN ? &balanceBook.kinds[kind] : nullptr, values, 3, seen->start, seen->offset, S,
             &marks);
}

static void seeforsteps(void *context, const bracketseen *seen)
{
    auto *p = static_cast<balancepictures *>(context);
    StepFate fate = takeOperation(&p->run, seen->step == BRACKET_VERDICT ? VERDICT : SCAN);
    if (seen->step == BRACKET_VERDICT) {
        if (fate != STEP_FOLDED)
            drawverdict(p, fate, seen);
        return;
    }
    if (seen->step == BRACKET_PUSH)
        p->pushedat[seen->S->top] = seen->offset;
    p->last = *seen;
    p->S = *seen->S;
    p->examined = true;
    if (fate != STEP_FOLDED)
        drawbracket(p, fate, seen);
}

static bool runonce(void *context, int in, FILE *answer, bool drawing)
{
    auto *p = static_cast<balancepictures *>(context);
    // The warning of the limit is said once, by the run that draws.
    return balance(in, answer, &p->watch, drawing ? &p->language : nullptr);
}

static void forget(void *context)
{
    static_cast<balancepictures *>(context)->examined = false;
}

static const SteppedRun stepped = {.run = runonce, .forget = forget, .phases = &phases};

bool runbalancesteps(FILE *out, Language language)
{
    balancepictures pictures = {};
    pictures.out = out;
    pictures.language = language;
    pictures.run.plan.phases = PHASES;
    pictures.watch = {.see = seeforsteps, .context = &pictures};
    return runSteps(&stepped, &pictures, &pictures.run, language);
}
