#ifndef TABLESTEPS_H
#define TABLESTEPS_H

#include <cstdint>
#include <cstdio>

#include "linemap.h"
#include "table.h"

// The counts that write_table_steps keeps, one of each for every entry.
// They are taken before anything is written, so that a run that ends for
// want of memory has written nothing.
struct step_counts {
    int64_t *arcs; // arcs of each entry at the step being drawn
    int64_t *all;  // arcs of each entry once the map is read
};

// Takes room for the counts of the table heads[0..size).
void begin_step_counts(step_counts *c, const Head *heads, int32_t size);

// Frees the counts.
void release_step_counts(step_counts *c);

// Writes the building of the table step by step, one digraph a step: the
// empty table and its room, then the table after each accepted record of
// segments, each entry with its arc list, newest first, and the room left;
// the entries and arcs the record added marked, and a growth of the table
// named in the step's label and marked on the room.  The table is the one
// read, heads[0..size): as no entry or arc changes once made, the table
// after a record is its entries and arcs up to that record's.  Bounded as
// steps.h says; returns the number of steps.
int64_t write_table_steps(FILE *out, const Head *heads, const segment_list *segments, step_counts *counts);

#endif
