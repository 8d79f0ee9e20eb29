// interchange: reads a line map of station-to-station segments and lists
// the stations where more than two segment ends meet.
#include <cstdio>
#include <unistd.h>

#include "answer.h"
#include "cli.h"
#include "interchangerules.h"
#include "linemap.h"
#include "pictures.h"
#include "replay.h"
#include "trace.h"
#include "util.h"
#include "words.h"

// Passed to takeArguments with argv, which yields the mode that the branches below act on; its
// texts describe the program for a reader, and the first option has no text of its own here.
static const Interface interchangeInterface = {
    .name = "interchange",
    .about = "Reads a subway line map from standard input, one segment a record: two\n"
             "station names and a decimal distance, separated by white space.  The map\n"
             "ends at the end of input, at a record that cannot be read whole, or at a\n"
             "record whose first or second word is END!.  Writes each station where\n"
             "more than two segment ends meet, with that number, in the order the\n"
             "stations were first named.  A map that ends at a record that cannot be\n"
             "read whole is reported up to it, with a warning on standard error.\n",
    .options = {nullptr,
                "show each record's lookups and arcs, each growth of the\n"
                "table and why the map ended, then the report\n",
                "write the map as a Graphviz graph instead\n",
                "write a Graphviz digraph of the table for each step instead:\n"
                "each lookup, growth and arc, the end of the map, the report\n",
                "check ANSWER, an answer for the same input, against the\n"
                "exact one: where they first differ, and the rule of the\n"
                "exercise it breaks; exit 0 when they are the same, 1 when\n"
                "they differ, 2 on trouble\n"},
    .status = "Exit status: 0 when the report is written; 1 when input, output or\n"
              "memory fails, with one line on standard error; 2 for an argument it does\n"
              "not take.\n"
              "With --check: 0 when the answers are the same, 1 when they differ, 2 on\n"
              "any trouble.\n",
    .examples = "interchange < examples/interchange/worked-example.in\n"
                "interchange --steps < examples/interchange/worked-example.in | dot -Tsvg -O\n"
                "interchange --check answer.txt < map.txt\n",
};

// The exact answer for the input read from fd, as a plain run writes it.
static bool exact_answer(int fd, FILE *out)
{
    // With no watch and no warning language, the run writes only the report: no trace, picture or
    // warning text. It is false when a read failed.
    return interchange(fd, out, nullptr, nullptr);
}

// Pairs the exact answer with diagnose_interchange, so that checkAnswer can compare a given answer
// with it and name a rule the answer breaks.
static const CheckedProgram checked = {.name = "interchange", .answer = exact_answer, .diagnose = diagnose_interchange};

int main(int argc, char **argv)
{
    const char *answerFile = nullptr;
    // answerFile is used only by the check below.
    Mode mode = takeArguments(&interchangeInterface, argc, argv, &answerFile);
    Language language = chosenLanguage();
    if (mode == MODE_CHECK)
        checkAnswer(&checked, answerFile, language);
    // Step pictures make their own runs over the input through run_interchange_steps; the exit
    // status is 1 when that returns false.
    if (mode == MODE_STEPS)
        return run_interchange_steps(stdout, language) ? 0 : 1;
    bool read = true;
    if (mode == MODE_DOT) {
        // The report goes to nowhere(), so stdout holds only the graph, which see_for_dot writes
        // when the report event arrives.
        FILE *answer = nowhere();
        map_pictures pictures;
        begin_dot(&pictures, stdout, language);
        read = interchange(STDIN_FILENO, answer, &pictures.watch, &language);
        // The kept segments are freed only after the run; the graph was already written during it.
        end_pictures(&pictures);
        std::fclose(answer);
    } else {
        // The trace is written as the map is read: a run that ends for want
        // of memory has written the steps before it.
        map_trace trace;
        begin_trace(&trace, stdout);
        // The trace is set up in every non-DOT mode but watched only in MODE_TRACE; other runs
        // pass a null watch and write just the report.
        read = interchange(STDIN_FILENO, stdout, mode == MODE_TRACE ? &trace.watch : nullptr, &language);
    }
    // Exit 1 when a read failed or stdout could not be flushed, in every mode that reaches here.
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
