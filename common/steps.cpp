#include "steps.h"

#include <cinttypes>
#include <err.h>

bool stepDrawn(int64_t k, int64_t n)
{
    return k < STEPS_DRAWN - 1 || k == n - 1;
}

void warnStepsLeftOut(int64_t n)
{
    if (n > STEPS_DRAWN)
        warnx("%" PRId64 " steps: the first %" PRId64 " and the last are drawn, %" PRId64 " are left out", n,
              STEPS_DRAWN - 1, n - STEPS_DRAWN);
}

void beginStep(FILE *out, int64_t k)
{
    std::fprintf(out,
                 "digraph step%" PRId64 " {\n"
                 "    graph [labelloc=t, labeljust=l, fontname=\"Helvetica\", label=\"",
                 k + 1);
}

void endStepLabel(FILE *out, int64_t k, int64_t n)
{
    std::fprintf(out, "\\lstep %" PRId64 " of %" PRId64 "\\l\"];\n", k + 1, n);
}

void putOrderedRank(FILE *out, const char *prefix, int32_t n, const char *last)
{
    std::fputs("    { rank=same;", out);
    for (int32_t i = 0; i < n; i++)
        std::fprintf(out, " %s%" PRId32 ";", prefix, i);
    if (last != nullptr)
        std::fprintf(out, " %s;", last);
    std::fputs(" }\n", out);
    for (int32_t i = 0; i + 1 < n; i++)
        std::fprintf(out, "    %s%" PRId32 " -> %s%" PRId32 " [style=invis];\n", prefix, i, prefix, i + 1);
    if (last != nullptr && n > 0)
        std::fprintf(out, "    %s%" PRId32 " -> %s [style=invis];\n", prefix, n - 1, last);
}
