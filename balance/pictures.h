#ifndef PICTURES_H
#define PICTURES_H

#include <cstdio>

#include "check.h"
#include "steps.h"
#include "words.h"

// The pictures of a check, as Graphviz graphs written to out: the stack as
// the check leaves it, what its last step changed marked (--dot), or one
// graph for each push or pop and one for the verdict (--steps).  The
// watcher points into the record: it must stay where it is while it
// watches.
struct balancepictures {
    FILE *out;
    Language language;
    StepRun run;              // the steps counted, then drawn
    bracketseen last;         // the latest bracket examined
    sqstack S;                // the stack as it left
    bool examined;            // some bracket was
    size_t pushedat[MAXSIZE]; // the offset of each opening bracket on the stack
    checkwatch watch;
};

// Makes pictures draw the stack as the check it watches leaves it.
void begindot(balancepictures *pictures, FILE *out, Language language);

// Draws the run of balance on standard input step by step to out, as
// runSteps does.
bool runbalancesteps(FILE *out, Language language);

#endif
