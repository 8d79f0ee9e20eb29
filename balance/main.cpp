// balance: says whether the brackets of the first word of standard input
// are matched and properly nested.
#include <cstdio>
#include <unistd.h>

#include "check.h"
#include "cli.h"
#include "pictures.h"
#include "replay.h"
#include "trace.h"
#include "util.h"
#include "words.h"

static const Interface balanceInterface = {
    .name = "balance",
    .about = "Reads the first word of standard input and says whether its round, square\n"
             "and curly brackets are matched and properly nested, with at most 30\n"
             "opening brackets pending at once.  The answer is one line of GBK-encoded\n"
             "Chinese, \"the match succeeded\" or \"the match failed\": read it through\n"
             "iconv -f GBK -t UTF-8.\n",
    .options = {nullptr, "show each bracket and the pending ones, and why a check\nfails, before the answer\n",
                "write the stack as the check leaves it as a Graphviz digraph\ninstead\n",
                "write a Graphviz digraph of the stack for each step instead:\n"
                "each push or pop, then the verdict\n"},
    .status = "Exit status: 0 when the answer is written; 1 when input or output fails,\n"
              "with one line on standard error; 2 for an argument it does not take.\n",
    .examples = "echo '{[()]}' | balance | iconv -f GBK -t UTF-8\n"
                "echo '([)]' | balance --steps | dot -Tsvg -O\n",
};

// Draws the check's steps: counts them in a first check, draws them in a
// second of the same word.
static bool runsteps(Language language)
{
    Replay input;
    if (!beginReplay(&input, STDIN_FILENO))
        return false;
    FILE *answer = nowhere();
    balancepictures pictures;
    beginsteps(&pictures, stdout, language);
    bool read = balance(input.fd, answer, &pictures.watch, nullptr) && rewindReplay(&input);
    if (read) {
        drawsteps(&pictures);
        read = balance(input.fd, answer, &pictures.watch, &language);
    }
    std::fclose(answer);
    endReplay(&input);
    // What was folded is said once the graphs have been written.
    bool written = flushed(stdout, "stdout");
    if (written)
        endsteps(&pictures);
    return read && written;
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&balanceInterface, argc, argv);
    Language language = chosenLanguage();
    if (mode == MODE_STEPS)
        return runsteps(language) ? 0 : 1;
    balancetrace trace;
    balancepictures pictures;
    const checkwatch *watch = nullptr;
    FILE *answer = stdout;
    if (mode == MODE_TRACE) {
        begintrace(&trace, stdout);
        watch = &trace.watch;
    } else if (mode == MODE_DOT) {
        begindot(&pictures, stdout, language);
        watch = &pictures.watch;
        answer = nowhere();
    }
    bool read = balance(STDIN_FILENO, answer, watch, &language);
    if (answer != stdout)
        std::fclose(answer);
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
