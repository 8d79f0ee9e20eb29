// balance: says whether the brackets of the first word of standard input
// are matched and properly nested.
#include <cstdio>
#include <unistd.h>

#include "answer.h"
#include "balancerules.h"
#include "check.h"
#include "cli.h"
#include "pictures.h"
#include "replay.h"
#include "trace.h"
#include "util.h"
#include "words.h"

// The about text and examples are all that the help shows of the limit and of GBK. The options
// strings are listed in the order that takeArguments gives them.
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
                "each push or pop, then the verdict\n",
                "check ANSWER, an answer for the same input, against the\n"
                "exact one: where they first differ, and the rule of the\n"
                "exercise it breaks; exit 0 when they are the same, 1 when\n"
                "they differ, 2 on trouble\n"},
    .status = "Exit status: 0 when the answer is written; 1 when input or output fails,\n"
              "with one line on standard error; 2 for an argument it does not take.\n"
              "With --check: 0 when the answers are the same, 1 when they differ, 2 on\n"
              "any trouble.\n",
    .examples = "echo '{[()]}' | balance | iconv -f GBK -t UTF-8\n"
                "echo '([)]' | balance --steps | dot -Tsvg -O\n"
                "balance --check answer.txt < word.txt\n",
};

// The exact answer for the input read from fd, as a plain run writes it.
static bool exact_answer(int fd, FILE *out)
{
    // With no watch and no warnings, the only output is the GBK answer line. This makes it the
    // reference that --check compares against.
    return balance(fd, out, nullptr, nullptr);
}

// checkAnswer compares the given answer with exact_answer's output. It then asks diagnosebalance
// which balance rule the difference breaks.
static const CheckedProgram checked = {.name = "balance", .answer = exact_answer, .diagnose = diagnosebalance};

int main(int argc, char **argv)
{
    const char *answerFile = nullptr;
    // answerFile is set only for --check, to the ANSWER argument.
    Mode mode = takeArguments(&balanceInterface, argc, argv, &answerFile);
    Language language = chosenLanguage();
    if (mode == MODE_CHECK)
        checkAnswer(&checked, answerFile, language);
    // The stepped pictures do their own runs through runbalancesteps, so none of the setup below
    // is used in this mode.
    if (mode == MODE_STEPS)
        return runbalancesteps(stdout, language) ? 0 : 1;
    balancetrace trace;
    balancepictures pictures;
    const checkwatch *watch = nullptr;
    FILE *answer = stdout;
    if (mode == MODE_TRACE) {
        begintrace(&trace, stdout);
        watch = &trace.watch;
    } else if (mode == MODE_DOT) {
        // The digraph alone goes to stdout: the answer line is sent to nowhere(), and seefordot
        // draws only on the verdict.
        begindot(&pictures, stdout, language);
        watch = &pictures.watch;
        answer = nowhere();
    }
    // language is passed so that a limit-decided answer also warns on standard error. A read
    // failure gives false with no answer written.
    bool read = balance(STDIN_FILENO, answer, watch, &language);
    // Only the stream from nowhere() is closed; stdout stays open for the flush below.
    if (answer != stdout)
        std::fclose(answer);
    // The exit is 1 when stdout cannot be flushed or the input read failed, and 0 otherwise.
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
