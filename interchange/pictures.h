#ifndef PICTURES_H
#define PICTURES_H

#include <cstdint>
#include <cstdio>

#include "linemap.h"
#include "steps.h"
#include "words.h"

// One accepted record, as the map's picture draws it.
struct segment {
    int32_t station1; // table index of the record's first station
    int32_t station2; // table index of its second station
    char *dist;       // the distance as it was written
};

// The pictures of a run of interchange, as Graphviz graphs written to out:
// the map once the report is written (--dot), or one graph for each
// lookup, growth of the table and arc, one for the end of the map and one
// for the report (--steps).  The watcher points into the record: it must
// stay where it is while it watches.
struct map_pictures {
    FILE *out;
    Language language;
    StepRun run; // the steps counted, then drawn
    // What the run has told so far.
    const map_record *record; // the record being entered
    int lookups;              // its lookups so far
    int32_t index;            // the entry of its latest lookup
    const Head *heads;        // the table, as the latest event found it
    int32_t size;
    int64_t room;
    // The accepted records, for the map's picture.
    segment *segments;
    size_t count, allocated;
    map_watch watch;
};

// Makes pictures draw the map that the run it watches reads.
void begin_dot(map_pictures *pictures, FILE *out, Language language);

// Draws the run of interchange on standard input step by step to out, as
// runSteps does.
bool run_interchange_steps(FILE *out, Language language);

// Frees what pictures kept.
void end_pictures(map_pictures *pictures);

#endif
