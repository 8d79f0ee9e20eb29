#ifndef REPLAY_H
#define REPLAY_H

#include <cstdio>
#include <sys/types.h>

// An input read twice, as --steps reads it: once to count a run's
// operations, once to draw them.

struct Replay {
    int fd;      // what to read: the input itself, or a copy of it
    off_t start; // where reading starts again
    FILE *copy;  // the temporary file holding the copy, or null
};

// Makes fd readable twice: fd itself where it can seek, otherwise a copy of
// everything it holds in a temporary file.  False, after a message on
// standard error, when fd cannot be read or copied.
bool beginReplay(Replay *replay, int fd);

// Starts reading the input again from where it started.  False, after a
// message, when it cannot.
bool rewindReplay(const Replay *replay);

// Lets go of the copy, if any.
void endReplay(Replay *replay);

// A stream that takes everything written to it and keeps none: where a run
// whose answer nobody reads writes it.  Ends the run with a message when
// it cannot be opened.
FILE *nowhere();

#endif
