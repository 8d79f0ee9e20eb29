#ifndef STEPS_H
#define STEPS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A run's steps as pictures (--steps): one Graphviz graph for each step,
// in order, in one stream that dot reads whole.  The graph of step K of N
// is labelled with what the step did, in the words of its trace line, and
// "step K of N"; what it changed is drawn in MARKED with a bolder outline.

// Graphs written at most: a run of more steps writes the first
// STEPS_DRAWN - 1 and the last.
constexpr int64_t STEPS_DRAWN = 1000;

// The colour and outline of what a step changed, and of a step that fails.
#define STEP_MARKED "color=\"#c0392b\", penwidth=3, fontcolor=\"#c0392b\""
#define STEP_FAILED "color=\"#c0392b\", penwidth=3, style=\"bold,filled\", fillcolor=\"#f5b7b1\""

// True when step k, counted from 0, of a run of n steps has its graph.
bool stepDrawn(int64_t k, int64_t n);

// Says on standard error, as a warning, how many of n steps have no graph.
void warnStepsLeftOut(int64_t n);

// Begins the graph of step k: "digraph", its attributes, and its label up
// to the words of the step, which the caller writes next, inside a DOT
// string (putDotShown, putDotText).
void beginStep(FILE *out, int64_t k);

// Ends the label that beginStep opened with "step K of N".
void endStepLabel(FILE *out, int64_t k, int64_t n);

// Writes the nodes named PREFIX0 to PREFIX(n-1), and then last unless it
// is null, as one rank of a graph, kept in that order by invisible links.
void putOrderedRank(FILE *out, const char *prefix, int32_t n, const char *last);

#endif
