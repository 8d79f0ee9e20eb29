#ifndef PICTURES_H
#define PICTURES_H

#include <cstdio>

#include "steps.h"
#include "tally.h"
#include "words.h"

// The pictures of a run of tally, as Graphviz graphs written to out: the
// ranked list once the report is written (--dot), or one graph for each
// insertNode call, each exchange of the ranking and the report (--steps).
// The watchers point into the record: it must stay where it is while they
// watch.
struct TallyPictures {
    FILE *out;
    Language language;
    StepRun run; // the steps counted, then drawn
    InsertWatch insert;
    RankWatch rank;
    TallyWatch watch; // the two above, for the run
};

// Makes pictures draw the ranked list of the run it watches.
void beginTallyDot(TallyPictures *pictures, FILE *out, Language language);

// Draws the run of tally on standard input step by step to out, as
// runSteps does.
bool runTallySteps(FILE *out, Language language);

#endif
