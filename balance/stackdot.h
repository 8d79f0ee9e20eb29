#ifndef STACKDOT_H
#define STACKDOT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "check.h"
#include "steps.h"

// One step of a check as its picture needs it: what the step did, to which
// bracket at which offset of the word, and the stack after it.
struct stackstep {
    bracketstep step; // STEP_NONE for the empty stack before the first bracket
    size_t offset;
    char bracket;
    sqstack S;
};

// The steps of one check kept to be drawn, in a fixed room: the empty stack
// and the steps after it up to STEPS_DRAWN - 1 in all, and the latest.
struct stacksteps {
    int64_t count; // steps taken, the empty stack counted
    stackstep kept[STEPS_DRAWN];
};

// Starts the steps of a check with the empty stack.
void beginsteps(stacksteps *s, const bracketscan *k);

// Keeps what byte b, at offset in the word, did to the check k, when it
// was a bracket examined (as tracestep would write a line for it).
void keepstep(stacksteps *s, const bracketscan *k, size_t offset, char b, bracketstep step);

// Writes the steps kept, one digraph a step: the stack of MAXSIZE slots and
// where its top is, the slot the step changed marked, a failing step
// (full, none pending, a mismatch) marked as failed.  Returns the number
// of steps.
int64_t writestacksteps(FILE *out, const stacksteps *s);

// Writes the stack as the last step kept left it, as one digraph: the
// picture of that step, what it changed marked, without the step's label.
void writestackdot(FILE *out, const stacksteps *s);

#endif
