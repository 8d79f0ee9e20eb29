#include "trace.h"

void putstep(FILE *out, const sqstack *S, size_t offset, char b, bracketstep step)
{
    if (step == STEP_EMPTY) {
        std::fprintf(out, "%zu %c none pending", offset, b);
        return;
    }
    const char *what = step == STEP_PUSH ? "push" : step == STEP_FULL ? "full" : "pop";
    std::fprintf(out, "%zu %c %s ", offset, b, what);
    if (S->top < 0)
        std::putc('-', out);
    for (int32_t i = 0; i <= S->top; i++)
        std::putc(S->data[i], out);
}

void tracestep(FILE *out, const bracketscan *k, size_t offset, char b, bracketstep step)
{
    if (step == STEP_NONE)
        return;
    putstep(out, &k->S, offset, b, step);
    std::putc('\n', out);
}

void tracewhy(FILE *out, const bracketscan *k)
{
    switch (k->failure) {
    case STEP_FULL:
        std::fprintf(out, "more than %d pending\n", MAXSIZE);
        break;
    case STEP_EMPTY:
        std::fprintf(out, "'%c' with nothing pending\n", k->failedat);
        break;
    case STEP_MISMATCH:
        std::fprintf(out, "'%c' closes '%c'\n", k->failedat, k->ch);
        break;
    case STEP_NONE:
    case STEP_PUSH:
    case STEP_POP:
        if (k->S.top >= 0)
            std::fprintf(out, "'%c' left open\n", k->S.data[k->S.top]);
        break;
    }
}
