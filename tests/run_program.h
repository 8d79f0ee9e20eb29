#ifndef RUN_PROGRAM_H
#define RUN_PROGRAM_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

// How the child's standard streams are set up.  By default both are pipes:
// the input is written to standard input, which is then closed.
struct RunOptions {
    std::string stdinPath{};  // when set, standard input is this file opened for reading
    int stdinFd = -1;         // when set, standard input is this descriptor, shared with the caller
    std::string stdoutPath{}; // when set, standard output is this file opened for writing
    bool closeStdout = false;
    size_t addressSpace = 0;      // when set, the child may map at most this many bytes
    bool readFails = false;       // standard input fails to read once the input is read
    std::vector<size_t> pieces{}; // when set, the input is written in pieces of these sizes, in turn, with pauses
    bool holdStdin = false;       // standard input stays open, and empty, until the program ends
    long failAllocation = 0;      // when set, the program's allocation of this number fails (a failalloc build)
    std::string language{};       // LANGUAGE in its environment; unset, no variable names a language
    int deadline = 20;            // seconds it may run before it is killed
};

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;       // the exit status, or 128 plus the number of a killing signal
    bool timedOut = false; // it ran past the deadline and was killed
};

// True when the programs under test are built with AddressSanitizer, which
// maps terabytes of shadow memory: limits on the address space cannot be
// tested under it, and it makes long inputs slow.
bool programsSanitized();

// Where a program leaves a shared, seekable standard input holding input:
// the offset after it has run.
long offsetAfterRun(const std::string &input);

// Runs program with args and no shell in between, feeding it input, and
// collects every byte it writes.  A program still running past the deadline
// of options (20 seconds unless it says otherwise) is killed.
RunResult runProgram(const std::string &program, const std::vector<std::string> &args, const std::string &input,
                     const RunOptions &options = {});

// The same with no arguments.
RunResult runProgram(const std::string &program, const std::string &input, const RunOptions &options = {});

// A run that must succeed: the exact bytes it must write to standard
// output, with nothing on standard error.
struct OutputCase {
    const char *name;
    std::string input;
    std::string output;
};

// A run that must fail: what it must write to standard output, and the one
// line it must write to standard error.
struct FaultCase {
    const char *name;
    std::string input;
    RunOptions options;
    std::string out;
    std::string err;
};

// Cases show as their names in GoogleTest's messages.
inline void PrintTo(const OutputCase &c, std::ostream *os)
{
    *os << c.name;
}
inline void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

// Runs the program under test on the case and checks every byte and the status.
void expectOutput(const OutputCase &c);
void expectFault(const FaultCase &c);

// A run with arguments, and everything it must write and its exit status.
struct ArgsCase {
    const char *name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

inline void PrintTo(const ArgsCase &c, std::ostream *os)
{
    *os << c.name;
}

// Runs the program under test on the case and checks every byte and the
// status; with no input, standard input is held open, and the program must
// not wait for it.
void expectRun(const ArgsCase &c);

// Runs the program under test on the case's input, standard input then
// closed, and checks every byte and the status.
void expectRunOnInput(const ArgsCase &c);

// Runs the program under test with a tracing option on the case's input
// and checks every byte and the status, and that the trace ends with the
// plain run's output and warns as it does: a trace never changes the answer.
void expectTraceEndingInTheAnswer(ArgsCase c, const std::string &option);

// The command lines every program answers alike: --version, and each kind
// of argument it does not take.  name is the program's, own its own options.
std::vector<ArgsCase> commandLineCases(const char *name, const std::vector<std::string> &own);

// Checks that --help writes a usage text naming the program, its exit
// statuses and its manual page, and nothing else.
void expectHelp(const std::string &name);

// Runs the program on input in one piece, and again with the input arriving
// through the pipe in uneven pieces, in turn of each list of sizes, with
// pauses: every run must write the same bytes and end alike.
void expectSameInPieces(const std::vector<std::string> &args, const std::string &input,
                        const std::vector<std::vector<size_t>> &sizes = {{1}, {7}, {3, 1, 9}});

// The program under test, its build whose allocations can be made to fail,
// and its examples folder, as given on the command line of an end-to-end
// test (--program=PATH, --failalloc=PATH, --examples=DIR).
const std::string &programPath();
std::string programName(); // the file name of programPath()
const std::string &failallocPath();
const std::string &examplesDir();
void setTestPaths(const std::string &program, const std::string &failalloc, const std::string &examples);

// Runs the failalloc build on input with args, making its first, second,
// third ... allocation fail in turn until a run meets no failure and writes
// expected.  Every failed run must write nothing to standard output (only
// the beginning of expected when the output streams), only "PROGRAM: out
// of memory" to standard error, and exit with 1.  Returns the number of
// allocations the whole run makes.
long sweepAllocationFailures(const std::vector<std::string> &args, const std::string &input,
                             const std::string &expected, bool streams = false);

// Runs the failalloc build on input with args, with no allocation failing,
// and returns the number of blocks it leaves allocated at exit.
long blocksLeftAtExit(const std::vector<std::string> &args, const std::string &input);

// An input whose steps are drawn.
struct StepsCase {
    const char *name;
    std::string input;
};

inline void PrintTo(const StepsCase &c, std::ostream *os)
{
    *os << c.name;
}

// One graph of a --steps stream, or of a --dot picture.
struct StepGraph {
    std::map<std::string, std::string> says; // the step's own attributes, bf_ left off, their text unescaped
    std::vector<std::string> label;          // the lines of the graph's label, unescaped
    std::vector<std::pair<std::string, std::string>> nodes; // each node's name and label, in order
    std::vector<std::string> marked;                        // the names of the nodes drawn red, in order
    std::vector<std::string> walked;                        // the names of the nodes drawn blue, in order
};

// The graphs of a --steps stream, or the one of a --dot picture.
std::vector<StepGraph> parseGraphs(const std::string &out);

// The labels of a graph's nodes, sorted, those of unlabelled pointers
// (a list's head) left out: what two drawings of one structure share,
// whatever they name their nodes.
std::vector<std::string> labelsOf(const StepGraph &graph);

// Runs the program under test with --steps on input, in language unless
// it is empty, and checks the stream against a run of operations
// operations: one graph each, or, past 1000, 1000 graphs of which some
// fold others; each graph numbered in turn, saying its kind, function,
// pseudocode and the line that acted, what it did (in the label too, with
// "step K of N"), the operation it shows, its legend; a warning on standard
// error exactly when some were folded; status 0.  Returns the graphs.
std::vector<StepGraph> expectSteps(const std::string &input, long operations, const std::string &language = "");

// The kind of each step, in order, as "KIND" or, for the kinds of
// functions list, "FUNCTION:KIND".
std::vector<std::string> kindsOf(const std::vector<StepGraph> &steps);

// How many lines of the trace of input begin with one of the words given.
long traceLinesStarting(const std::string &input, const std::vector<std::string> &words);

// Runs the program under test with --check on input, the answer to check
// held in a file of its own, in language unless it is empty.
RunResult runCheck(const std::string &input, const std::string &answer, const std::string &language = "");

// A wrong answer for an input, and what the check must say of it: a piece
// of its report (the rule's words, or where they differ) and the step of
// --steps it names, or 0.
struct CheckCase {
    const char *name;
    std::string input;
    std::string answer;
    std::string says;
    long step;
};

inline void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// Checks the answer of the case: status 1, the report saying what the case
// says, naming its step, and in Chinese the same step and status.
void expectCheck(const CheckCase &c);

// Checks each example's own expected output: status 0, and one line that
// says it is right.
void expectExamplesCheckRight();

// Checks that --check's trouble ends with status 2 and its one line: no
// file named, a second argument, a file or an input that cannot be read.
void expectCheckTrouble();

// A descriptor holding size zero bytes, read from the start, that costs no
// memory until read: for inputs past the 32-bit limits.
int zerosOf(size_t size);

// Every "NAME.in" file in dir, sorted, without the ".in".
std::vector<std::string> exampleNames(const std::string &dir);

// Runs the program on every example and compares with its ".out" file.
void expectExamplesMatch();

std::string readFile(const std::string &path);

// Bytes of s as hex pairs, so that failures show exactly what differed.
std::string hex(const std::string &s);

#endif
