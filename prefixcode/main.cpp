// prefixcode: writes standard input in its own Huffman code, echoes it, and
// gives the weighted path length of the code tree.
#include <cstdio>
#include <unistd.h>

#include "answer.h"
#include "cli.h"
#include "codes.h"
#include "pictures.h"
#include "prefixcoderules.h"
#include "trace.h"
#include "util.h"
#include "words.h"

// takeArguments reads this record with argc and argv to choose the mode. Its texts describe the
// plain answer, the trace, the tree picture, the per-step pictures and the check against an answer
// file, with each mode's exit status.
static const Interface prefixcodeInterface = {
    .name = "prefixcode",
    .about = "Builds a Huffman code for the bytes of standard input and writes to\n"
             "standard output the input in that code (the characters 0 and 1), a line\n"
             "feed, the input up to its first NUL byte, a line feed and the weighted\n"
             "path length of the code tree, with no final line feed.\n",
    .options = {nullptr,
                "show the build of the tree step by step, each leaf's code\nand the weighted path length instead\n",
                "write the code tree as a Graphviz digraph instead\n",
                "write a Graphviz digraph for each step instead: each\n"
                "insertNode call, each merge, each code, the sum\n",
                "check ANSWER, an answer for the same input, against the\n"
                "exact one: where they first differ, and the rule of the\n"
                "exercise it breaks; exit 0 when they are the same, 1 when\n"
                "they differ, 2 on trouble\n"},
    .status = "Exit status: 0 when the answer is written; 1 when input, output or\n"
              "memory fails or the input is longer than 2147483647 bytes, with one line\n"
              "on standard error; 2 for an argument it does not take.\n"
              "With --check: 0 when the answers are the same, 1 when they differ, 2 on\n"
              "any trouble.\n",
    .examples = "printf 'aabbbc' | prefixcode --dot | dot -Tsvg > tree.svg\n"
                "printf 'aabbbc' | prefixcode --steps | dot -Tsvg -O\n"
                "prefixcode --check answer.txt < input.txt\n",
};

// The exact answer for the input read from fd, as a plain run writes it.
static bool exactAnswer(int fd, FILE *out)
{
    // A watch with both members null, so nothing is traced or drawn and the answer goes to out
    // just as a plain run writes it.
    const PrefixcodeWatch none = {};
    return prefixcode(fd, out, &none);
}

// Pairs the exact run with diagnosePrefixcode, the code that names the rule an answer breaks where
// it differs from the exact one.
static const CheckedProgram checked = {.name = "prefixcode", .answer = exactAnswer, .diagnose = diagnosePrefixcode};

int main(int argc, char **argv)
{
    const char *answerFile = nullptr;
    // answerFile starts null and is only used in check mode.
    Mode mode = takeArguments(&prefixcodeInterface, argc, argv, &answerFile);
    Language language = chosenLanguage();
    if (mode == MODE_CHECK)
        checkAnswer(&checked, answerFile, language);
    if (mode == MODE_STEPS)
        return runPrefixcodeSteps(stdout, language) ? 0 : 1;
    bool read = true;
    if (mode == MODE_DOT) {
        // The watch inside pictures points back into the record, so pictures must stay alive for
        // the whole prefixcode call. The graph is written only on the weighing event, once every
        // leaf has its code.
        PrefixcodePictures pictures;
        beginPrefixcodeDot(&pictures, stdout, language);
        // A null out keeps the answer from being written, so standard output holds only the graph.
        read = prefixcode(STDIN_FILENO, nullptr, &pictures.watch);
    } else if (mode == MODE_TRACE) {
        // The trace is written instead of the answer.
        PrefixcodeTrace trace;
        beginPrefixcodeTrace(&trace, stdout);
        // Only the build is watched: insertNode calls leave no trace.
        const PrefixcodeWatch watch = {.insert = nullptr, .build = &trace.build};
        read = prefixcode(STDIN_FILENO, nullptr, &watch);
    } else {
        const PrefixcodeWatch none = {.insert = nullptr, .build = nullptr};
        read = prefixcode(STDIN_FILENO, stdout, &none);
    }
    // flushed is evaluated before read, so standard output is flushed even when the run failed.
    // The exit is 0 only when both succeed.
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
