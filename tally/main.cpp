// tally: ranks the byte values of standard input by how often they occur.
#include <cstdio>
#include <unistd.h>

#include "answer.h"
#include "cli.h"
#include "pictures.h"
#include "replay.h"
#include "tally.h"
#include "tallyrules.h"
#include "trace.h"
#include "util.h"
#include "words.h"

// This is passed to takeArguments, which reads the arguments against it.
static const Interface tallyInterface = {
    .name = "tally",
    .about = "Counts how often each byte value occurs on standard input and writes one\n"
             "line per distinct byte to standard output, the most frequent first and,\n"
             "among equally frequent bytes, the one that occurred first: the byte\n"
             "between apostrophes, a space and its count.  The line feed is shown as\n"
             "\\n; every other byte is written as it is.\n",
    .options = {nullptr, "show the list as built and each exchange of the ranking,\nthen the report\n",
                "write the ranked list as a Graphviz digraph instead\n",
                "write a Graphviz digraph of the list for each step instead:\n"
                "each insertNode call, each exchange, the report\n",
                "check ANSWER, an answer for the same input, against the\n"
                "exact one: where they first differ, and the rule of the\n"
                "exercise it breaks; exit 0 when they are the same, 1 when\n"
                "they differ, 2 on trouble\n"},
    .status = "Exit status: 0 when the report is written; 1 when input, output or\n"
              "memory fails or the input is longer than 2147483647 bytes, with one line\n"
              "on standard error; 2 for an argument it does not take.\n"
              "With --check: 0 when the answers are the same, 1 when they differ, 2 on\n"
              "any trouble.\n",
    .examples = "printf 'hello\\n' | tally --trace\n"
                "printf 'hello\\n' | tally --steps | dot -Tsvg -O\n"
                "tally --check answer.txt < input.txt\n",
};

// The exact answer for the input read from fd, as a plain run writes it.
static bool exactAnswer(int fd, FILE *out)
{
    // With every watcher null, the run produces only the plain answer that --check compares
    // against.
    const TallyWatch none = {};
    return tally(fd, out, &none);
}

static const CheckedProgram checked = {.name = "tally", .answer = exactAnswer, .diagnose = diagnoseTally};

int main(int argc, char **argv)
{
    const char *answerFile = nullptr;
    Mode mode = takeArguments(&tallyInterface, argc, argv, &answerFile);
    Language language = chosenLanguage();
    if (mode == MODE_CHECK)
        checkAnswer(&checked, answerFile, language);
    if (mode == MODE_STEPS)
        return runTallySteps(stdout, language) ? 0 : 1;
    // The exit status needs both a successful read and, below, a successful flush of stdout.
    bool read = true;
    if (mode == MODE_DOT) {
        // The answer goes to nowhere(), so stdout carries only the digraph, which seeRankForDot
        // writes once the list is printed.
        FILE *answer = nowhere();
        TallyPictures pictures;
        beginTallyDot(&pictures, stdout, language);
        read = tally(STDIN_FILENO, answer, &pictures.watch);
        std::fclose(answer);
    } else {
        // traced must outlive the tally call, since watch holds its address. The rank watcher is
        // set only in trace mode, so a plain run writes just the report.
        const RankWatch traced = traceTally(stdout);
        const TallyWatch watch = {.insert = nullptr, .rank = mode == MODE_TRACE ? &traced : nullptr};
        read = tally(STDIN_FILENO, stdout, &watch);
    }
    // && binds before ?:, so the status is 0 only when both the flush and the read succeed.
    // flushed runs even after a failed read.
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
