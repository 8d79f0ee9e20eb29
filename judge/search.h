#ifndef SEARCH_H
#define SEARCH_H

#include <cstddef>
#include <cstdint>

#include "bytes.h"
#include "oracle.h"
#include "run.h"

// How a run failed, the same way or not: shrinking keeps the kind and
// detail of the failure it started from.
enum failure_kind {
    FAIL_NONE,   // the answer was exact and the status 0
    FAIL_WRONG,  // a wrong answer; detail: the rule's kind, or -1 where none is named
    FAIL_STATUS, // an exit status other than 0; detail: the status
    FAIL_SIGNAL, // ended by a signal; detail: the signal
    FAIL_TIME,   // still running at the time limit
    FAIL_OUTPUT, // more than OUTPUT_LIMIT bytes of output
};

struct Failure {
    failure_kind kind;
    int detail;
};

// Says how outcome, a run on input whose exact answer is expected, failed.
Failure classify(judged_program program, const Bytes *input, const Bytes *expected, const RunOutcome *outcome);

// True when b fails as a does: the same kind and detail; any wrong answer
// where a names no rule.
bool failsAlike(const Failure *a, const Failure *b);

// What every run of one judging shares.
struct Judge {
    judged_program program;
    Command command;
    const char *work; // the judge's own folder, which holds the runs' folders
    RunLimits limits;
    size_t jobs;        // runs at once
    int signals;        // a signalfd of the signals that stop the judge
    int caught;         // the signal that stopped it, once one has
    uint64_t started;   // runs started, which names their folders
    double slowestPass; // seconds of the slowest run that passed
    bool progress;      // a progress line on standard error
    const char *phase;  // what the progress line says is under way
};

// One input to run, with its exact answer.
struct Probe {
    Bytes input;
    Bytes expected;
};

// Makes the exact answer to probe's input; false after saying why.
bool answerProbe(judged_program program, Probe *probe);

void releaseProbe(Probe *probe);

// A sequence of probes and what is sought among their runs.
struct ProbeSource {
    // Makes probe k into *probe: PROBE_MADE; PROBE_KNOWN when its run is
    // known not to be sought, so that it need not run; PROBE_NONE when the
    // sequence has no probe k; PROBE_TROUBLE after saying why it could not.
    int (*make)(void *context, size_t k, Probe *probe);
    // True when a run that failed so is sought.
    bool (*wanted)(void *context, const Failure *failure);
    // Told of each run that was not sought, unless null.
    void (*unwanted)(void *context, const Probe *probe);
    void *context;
};

enum { PROBE_TROUBLE = -1, PROBE_NONE = 0, PROBE_MADE = 1, PROBE_KNOWN = 2 };

// The probe found, how its run went and how it failed.
struct Found {
    size_t index;
    Probe probe;
    RunOutcome outcome;
    Failure failure;
};

enum search_end {
    SEARCH_FOUND,       // found holds the first sought run, by order
    SEARCH_NONE,        // no run of the sequence is sought
    SEARCH_TROUBLE,     // a run could not be made or started: said on standard error
    SEARCH_INTERRUPTED, // a signal stopped the judge: j->caught
};

// Runs the probes of source in order, up to j->jobs at a time, and finds
// the first, by order, whose run source->wanted: whatever the order in
// which runs end, the same as one at a time.  Runs after it that are under
// way are stopped.  found's old buffers are reused.
search_end firstWanted(Judge *j, const ProbeSource *source, Found *found);

void releaseFound(Found *found);

#endif
