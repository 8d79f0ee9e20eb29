#ifndef CLI_H
#define CLI_H

// The command line shared by the four filters: they read standard input
// only, so the only arguments are --help, --version and one option of the
// program's own at most.

// What a program says about itself on its command line.
struct Interface {
    const char *name;       // the program's name, as in its --version line
    const char *help;       // the whole --help text
    const char *options[3]; // the program's own options, such as "--dot"; null where it has fewer
};

// What the command line asks for.
enum Request {
    REQUEST_RUN,    // no argument: read standard input and answer
    REQUEST_OPTION, // one of the program's own options, alone
    REQUEST_DONE,   // --help or --version, written to standard output: exit 0
    REQUEST_FAILED, // that text could not be written; the reason is on standard error: exit 1
    REQUEST_USAGE,  // any other argument; the usage is on standard error: exit 2
};

// Reads the command line, and sets *option to the program's own option when
// it is given (REQUEST_OPTION), or to null.  Writes the help or version text
// itself, or, for an argument it does not take, two lines on standard
// error: the argument, its bytes shown safely, and the usage.
Request takeArguments(const Interface *program, int argc, char **argv, const char **option);

// True when option, as takeArguments set it, is name.
bool optionIs(const char *option, const char *name);

// The exit status of a run that ends at its command line.
int exitStatusOf(Request request);

#endif
