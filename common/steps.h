#ifndef STEPS_H
#define STEPS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "words.h"

// A run step by step (--steps): one Graphviz graph for each operation of
// the exercise's functions, in the order the run makes them, in one stream
// that dot reads whole.  A run is made twice: the first time its operations
// are only counted, phase by phase, so that the second, which draws, knows
// how many there are and which it folds.

// Graphs written at most.  A run of more operations keeps, in each phase,
// its first operations and its last, and folds those between into one
// step; the phases share the graphs as planSteps says.
constexpr int64_t STEPS_DRAWN = 1000;

// Phases of a run at most.
constexpr int STEP_PHASES = 4;

// The colour and outline of what a step changed, of what it passed on its
// way there, and of a step that fails.
#define STEP_MARKED "color=\"#c0392b\", penwidth=3, fontcolor=\"#c0392b\""
#define STEP_WALKED "color=\"#2471a3\", penwidth=2, fontcolor=\"#2471a3\""
#define STEP_FAILED "color=\"#c0392b\", penwidth=3, style=\"bold,filled\", fillcolor=\"#f5b7b1\""

// Which graphs a run of counted operations draws.
struct StepPlan {
    int phases;
    int64_t operations[STEP_PHASES]; // made in each phase
    int64_t kept[STEP_PHASES];       // graphs of each phase: all its operations, or fewer, one of them a fold
    int64_t steps;                   // graphs in all
    int64_t total;                   // operations in all
};

// Shares STEPS_DRAWN graphs among the phases of plan->operations: all of
// them when the run makes no more; otherwise each phase is given what it
// needs, up to an equal share of what the smaller phases leave, and keeps
// its first kept - 2 operations, one fold and its last.
void planSteps(StepPlan *plan);

// What becomes of an operation.
enum StepFate {
    STEP_DRAWN,       // it has a graph of its own
    STEP_FOLDED,      // it is folded, and not the last of its fold: nothing is drawn
    STEP_FOLDED_LAST, // the last of its fold: the fold's graph shows the structure as it leaves it
};

// A run being counted or drawn, operation by operation.
struct StepRun {
    bool drawing;              // false while counting
    StepPlan plan;             // the counts, then the plan
    int64_t operation;         // operations seen, in all phases
    int64_t seen[STEP_PHASES]; // operations seen in each phase
    int64_t step;              // graphs written
    int phase;                 // the phase of the last operation seen
};

// Starts the counting of a run of phases phases.
void beginCounting(StepRun *run, int phases);

// Ends the counting, plans the graphs and starts the drawing.
void beginDrawing(StepRun *run);

// Takes the next operation of the run, of phase: what becomes of it.  While
// counting, every operation is STEP_FOLDED.
StepFate takeOperation(StepRun *run, int phase);

// What a program's steps say of its phases, in the order of its Phase
// numbers: their names and the exercise's function that acts in each.
struct StepPhases {
    const char *const *names;
    const char *const *functions;
};

// What a step of a program's run is drawn with: its kind, or null for a
// fold, and the values its words are filled with.
struct StepWords {
    const StepKind *kind;
    const Value *values;
    int count;
};

// What a step's graph says of itself, besides its picture.
struct StepHead {
    const char *phase;    // the phase's name
    const char *kind;     // what happened, from the program's list of kinds
    const char *function; // the exercise's function that acted
    int line;             // the line of its pseudocode that acted, from 1
    int64_t inputAt;      // the bytes of the input the step read: from inputAt,
    int64_t inputLength;  // this many; 0 when it read none
    const char *text;     // what it did and why, with marks filled from values
    const Value *values;
    int count;
    const char *code;   // the function's pseudocode, a line feed after each line
    const char *legend; // what the marks of the picture mean, a line feed after each line
};

// Begins the graph of the step just taken: "digraph", its own attributes
// (bf_step, bf_steps, bf_operation, bf_operations, bf_phase, bf_kind,
// bf_function, bf_line, bf_input, bf_text, bf_code, bf_legend: names the
// page reads, which Graphviz keeps and never draws) and its label, the
// step's words and "step K of N" in language.  For a fold, head says what
// the fold stands for.
void beginStep(FILE *out, const StepRun *run, const StepHead *head, Language language);

// Begins the graph of the step just taken, of the phase run->phase: of
// words.kind, or, when it is null, of the fold that the step closes, with
// the function's pseudocode from book, the bytes of the input it read
// (inputLength 0: none) and what its marks mean.
void beginKindStep(FILE *out, const StepRun *run, const StepPhases *phases, const StepWords *words, int64_t inputAt,
                   int64_t inputLength, const WordBook *book, const char *legend, Language language);

// Ends a step's graph.
void endStep(FILE *out);

// Says on standard error, as a warning in language, which operations of
// each phase were folded, the phases' functions being named in functions.
void warnFolded(const StepRun *run, const char *const *functions, Language language);

// A program's run drawn step by step: run(context, in, answer, drawing)
// makes the run once, watched by the program's pictures, which count the
// steps of phases in steps, and then draw them; forget(context), unless it
// is null, makes the pictures forget what the first run told them.
struct SteppedRun {
    bool (*run)(void *context, int in, FILE *answer, bool drawing);
    void (*forget)(void *context);
    const StepPhases *phases;
};

// Makes the run twice on standard input, read again or copied, its answer
// written nowhere, and the graphs to standard output; says what was folded
// once they are written, in language.  False when reading or writing
// failed, after a message.
bool runSteps(const SteppedRun *stepped, void *context, StepRun *steps, Language language);

// The words of the steps, for their tests.
extern const WordBook stepsBook;

#endif
