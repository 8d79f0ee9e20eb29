#ifndef CLI_H
#define CLI_H

// The command line shared by the four filters: they read standard input
// only, so the only arguments are --help, --version and, at most, one of
// the options all four take; --check takes the file it checks, and
// nothing else.

// What a run writes: its answer, or what one option asks for instead.
enum Mode {
    MODE_ANSWER, // no argument
    MODE_TRACE,  // --trace: the structure at work, as text
    MODE_DOT,    // --dot: the structure as a Graphviz graph
    MODE_STEPS,  // --steps: one Graphviz graph a step
    MODE_CHECK,  // --check ANSWER: the answer in a file checked against the exact one
    MODES,
};

// What a program says about itself on its command line.  Its --help text is
// made of these: the usage lines, about, the options, status, examples.
struct Interface {
    const char *name;           // the program's name, as in its --version line
    const char *about;          // what it does: a paragraph, a line feed after each line
    const char *options[MODES]; // what each option does, by mode (none for MODE_ANSWER):
                                // a line feed after each line
    const char *status;         // its exit statuses: a paragraph
    const char *examples;       // command lines, a line feed after each
};

// Reads the command line and gives the mode of the run it asks for, and
// for --check the answer's file in *answer.  The help and version texts it
// writes itself, and ends the run: with status 0, or 1 when they cannot
// be written.  An argument it does not take ends the run with status 2,
// after two lines on standard error: the argument, its bytes shown
// safely, and the usage.
Mode takeArguments(const Interface *program, int argc, char **argv, const char **answer);

#endif
