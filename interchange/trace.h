#ifndef TRACE_H
#define TRACE_H

#include <cstdio>

#include "linemap.h"

// A trace of a run of interchange, written to out as the map is read: for
// each accepted record "record N: " and the record, its two lookups
// ("lookup NAME: found at I" or "added at I", after "grow table to ROOM"
// when the table grew for it) and its two arcs ("arc NAME -> NEIGHBOUR");
// then "end: " and where and why the map ended.  The report follows, as a
// plain run writes it.  The watcher points into the record: it must stay
// where it is while it watches.
struct map_trace {
    FILE *out;
    const map_record *record; // the record being entered
    int arcs;                 // its arcs added so far
    map_watch watch;
};

void begin_trace(map_trace *trace, FILE *out);

#endif
