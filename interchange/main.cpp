// interchange: reads a line map of station-to-station segments and lists
// the stations where more than two segment ends meet.
#include <cstdio>
#include <unistd.h>

#include "cli.h"
#include "linemap.h"
#include "pictures.h"
#include "replay.h"
#include "trace.h"
#include "util.h"
#include "words.h"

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
                "each lookup, growth and arc, the end of the map, the report\n"},
    .status = "Exit status: 0 when the report is written; 1 when input, output or\n"
              "memory fails, with one line on standard error; 2 for an argument it does\n"
              "not take.\n",
    .examples = "interchange < examples/interchange/worked-example.in\n"
                "interchange --steps < examples/interchange/worked-example.in | dot -Tsvg -O\n",
};

// Draws the run's steps: counts its operations in a first run, draws them
// in a second on the same input, and writes them out.  False when reading
// or writing failed, with a message.
static bool run_steps(Language language)
{
    Replay input;
    if (!beginReplay(&input, STDIN_FILENO))
        return false;
    FILE *answer = nowhere();
    map_pictures pictures;
    begin_steps(&pictures, stdout, language);
    // The warnings of the map are said once, by the run that draws.
    bool read = interchange(input.fd, answer, &pictures.watch, nullptr) && rewindReplay(&input);
    if (read) {
        draw_steps(&pictures);
        read = interchange(input.fd, answer, &pictures.watch, &language);
    }
    std::fclose(answer);
    endReplay(&input);
    // What was folded is said once the graphs have been written.
    bool written = flushed(stdout, "stdout");
    if (written)
        end_steps(&pictures);
    return read && written;
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&interchangeInterface, argc, argv);
    Language language = chosenLanguage();
    if (mode == MODE_STEPS)
        return run_steps(language) ? 0 : 1;
    bool read = true;
    if (mode == MODE_DOT) {
        FILE *answer = nowhere();
        map_pictures pictures;
        begin_dot(&pictures, stdout, language);
        read = interchange(STDIN_FILENO, answer, &pictures.watch, &language);
        end_pictures(&pictures);
        std::fclose(answer);
    } else {
        // The trace is written as the map is read: a run that ends for want
        // of memory has written the steps before it.
        map_trace trace;
        begin_trace(&trace, stdout);
        read = interchange(STDIN_FILENO, stdout, mode == MODE_TRACE ? &trace.watch : nullptr, &language);
    }
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
