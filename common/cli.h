#ifndef CLI_H
#define CLI_H

// The command line shared by the four filters: they read standard input
// only, so the only arguments are --help, --version and, at most, one of
// the options all four take.

// What a program says about itself on its command line.
struct Interface {
    const char *name; // the program's name, as in its --version line
    const char *help; // the whole --help text
};

// What a run writes: its answer, or what one option asks for instead.
enum Mode {
    MODE_ANSWER, // no argument
    MODE_TRACE,  // --trace: the structure at work, as text
    MODE_DOT,    // --dot: the structure as a Graphviz graph
    MODE_STEPS,  // --steps: one Graphviz graph a step
};

// Reads the command line and gives the mode of the run it asks for.  The
// help and version texts it writes itself, and ends the run: with status
// 0, or 1 when they cannot be written.  An argument it does not take ends
// the run with status 2, after two lines on standard error: the argument,
// its bytes shown safely, and the usage.
Mode takeArguments(const Interface *program, int argc, char **argv);

#endif
