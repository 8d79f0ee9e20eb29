#ifndef PICTURES_H
#define PICTURES_H

#include <cstdio>

#include "codes.h"
#include "names.h"
#include "steps.h"
#include "words.h"

// The pictures of a run of prefixcode, as Graphviz graphs written to out:
// the code tree once its leaves are coded (--dot), or one graph for each
// insertNode call, each pass of the build, each leaf coded and the sum of
// the path lengths (--steps).  The watchers point into the record: it must
// stay where it is while they watch.
struct PrefixcodePictures {
    FILE *out;
    Language language;
    StepRun run; // the steps counted, then drawn
    NodeNames names;
    const ListNode *list;      // the list as the latest event left it
    const ListNode *pass[256]; // the list as the latest pass found it
    int32_t passEntries;
    InsertWatch insert;
    BuildWatch build;
    PrefixcodeWatch watch; // the two above, for the run
};

// Makes pictures draw the code tree of the run it watches.
void beginPrefixcodeDot(PrefixcodePictures *pictures, FILE *out, Language language);

// Draws the run of prefixcode on standard input step by step to out, as
// runSteps does.
bool runPrefixcodeSteps(FILE *out, Language language);

#endif
