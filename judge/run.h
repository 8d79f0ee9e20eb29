#ifndef RUN_H
#define RUN_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <sys/types.h>

#include "bytes.h"

// Standard output past this is cut, and the run stopped.
constexpr size_t OUTPUT_LIMIT = 16u << 20;

// Of standard error, only this much is kept to be shown.
constexpr size_t ERROR_KEPT = 4096;

// The program under judgement and how every run starts it.
struct Command {
    const char *path;   // the executable, found as execvp would find it
    char **argv;        // COMMAND and its ARGs, null-terminated; "{}" in an ARG stands for the input's path
    char **environment; // the caller's environment but HOME and TMPDIR, null-terminated, allocated
    size_t variables;   // entries of environment before its null
};

// What a run may use.
struct RunLimits {
    double seconds;     // wall clock from the start
    uint64_t dataBytes; // RLIMIT_DATA; 0 for none
};

// How a run went.
struct RunOutcome {
    Bytes out;        // standard output, at most OUTPUT_LIMIT bytes
    Bytes err;        // the first ERROR_KEPT bytes of standard error
    size_t errLength; // bytes written to standard error in all
    bool outCut;      // it wrote more than OUTPUT_LIMIT bytes and was stopped
    bool timedOut;    // it was still running at the time limit and was stopped
    int status;       // its exit status, when signal is 0
    int signal;       // the signal that ended it, 0 when it exited
    double seconds;   // from its start to its end
};

// One run under way: its process, the session it leads, and the folder
// that holds its input and serves as its HOME and TMPDIR.
struct Run {
    pid_t pid;
    int pidfd, outFd, errFd;   // -1 once closed
    char folder[PATH_MAX - 8]; // room for "/input" after it
    timespec started;
    double limit; // seconds
    RunOutcome outcome;
};

// Prepares cmd to run argv[0] with argv's ARGs: finds the executable on
// PATH where argv[0] holds no slash, as execvp does, and copies the
// environment.  False, with errno, when no executable is found.
bool prepareCommand(Command *cmd, char **argv);

// Frees what prepareCommand allocated.
void releaseCommand(Command *cmd);

// Empties outcome for a new run, keeping the room of its buffers.
void resetOutcome(RunOutcome *outcome);

// Frees outcome's buffers.
void releaseOutcome(RunOutcome *outcome);

// Starts cmd on input in a session of its own, in folder (made here, under
// an existing folder) with limits.  False after writing why to standard
// error, a failed exec included; the folder is then gone.
bool startRun(Run *run, const Command *cmd, const char *folder, const Bytes *input, const RunLimits *limits);

// Seconds from the start of run to now.
double runSeconds(const Run *run);

// Reads what is waiting on the run's standard output (out) and standard
// error (err), and sees whether its process ended (gone) or its time is up.
// True once the run is over: its process and every process of its session
// are gone, its streams read and closed.
bool serviceRun(Run *run, bool out, bool err, bool gone);

// Ends the run at once, with every process of its session.
void stopRun(Run *run);

// Removes the run's folder and all that the program left in it; false
// after writing why to standard error.
bool removeRunFolder(const Run *run);

// Removes folder and everything in it; false after writing why.
bool removeFolder(const char *folder);

#endif
