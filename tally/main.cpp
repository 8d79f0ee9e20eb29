// tally: ranks the byte values of standard input by how often they occur.
#include <cstdio>
#include <unistd.h>

#include "cli.h"
#include "pictures.h"
#include "replay.h"
#include "tally.h"
#include "trace.h"
#include "util.h"
#include "words.h"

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
                "each insertNode call, each exchange, the report\n"},
    .status = "Exit status: 0 when the report is written; 1 when input, output or\n"
              "memory fails or the input is longer than 2147483647 bytes, with one line\n"
              "on standard error; 2 for an argument it does not take.\n",
    .examples = "printf 'hello\\n' | tally --trace\n"
                "printf 'hello\\n' | tally --steps | dot -Tsvg -O\n",
};

// Draws the run's steps: counts its operations in a first run, draws them
// in a second on the same input, and writes them out.  False when reading
// or writing failed, with a message.
static bool runSteps(Language language)
{
    Replay input;
    if (!beginReplay(&input, STDIN_FILENO))
        return false;
    FILE *answer = nowhere();
    TallyPictures pictures;
    beginTallySteps(&pictures, stdout, language);
    bool read = tally(input.fd, answer, &pictures.watch) && rewindReplay(&input);
    if (read) {
        drawTallySteps(&pictures);
        read = tally(input.fd, answer, &pictures.watch);
    }
    std::fclose(answer);
    endReplay(&input);
    // What was folded is said once the graphs have been written.
    bool written = flushed(stdout, "stdout");
    if (written)
        endTallySteps(&pictures);
    return read && written;
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&tallyInterface, argc, argv);
    Language language = chosenLanguage();
    if (mode == MODE_STEPS)
        return runSteps(language) ? 0 : 1;
    bool read = true;
    if (mode == MODE_DOT) {
        FILE *answer = nowhere();
        TallyPictures pictures;
        beginTallyDot(&pictures, stdout, language);
        read = tally(STDIN_FILENO, answer, &pictures.watch);
        std::fclose(answer);
    } else {
        const RankWatch traced = traceTally(stdout);
        const TallyWatch watch = {.insert = nullptr, .rank = mode == MODE_TRACE ? &traced : nullptr};
        read = tally(STDIN_FILENO, stdout, &watch);
    }
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
