// interchange: reads a line map of station-to-station segments and lists
// the stations where more than two segment ends meet.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <err.h>
#include <unistd.h>

#include "cli.h"
#include "linemap.h"
#include "show.h"
#include "steps.h"
#include "tablesteps.h"
#include "util.h"

static const Interface interchangeInterface = {
    .name = "interchange",
    .help = "usage: interchange < FILE\n"
            "       interchange --trace < FILE\n"
            "       interchange --dot < FILE\n"
            "       interchange --steps < FILE\n"
            "\n"
            "Reads a subway line map from standard input, one segment a record: two\n"
            "station names and a decimal distance, separated by white space.  The map\n"
            "ends at the end of input, at a record that cannot be read whole, or at a\n"
            "record whose first or second word is END!.  Writes each station where\n"
            "more than two segment ends meet, with that number, in the order the\n"
            "stations were first named.  A map that ends at a record that cannot be\n"
            "read whole is reported up to it, with a warning on standard error.\n"
            "\n"
            "  --trace    show each record's lookups and arcs, each growth of the\n"
            "             table and why the map ended, then the report\n"
            "  --dot      write the map as a Graphviz graph instead\n"
            "  --steps    write a Graphviz digraph of the table for each step instead:\n"
            "             empty, then after each record, what it added marked\n"
            "  --help     show this text\n"
            "  --version  show the version\n"
            "\n"
            "Exit status: 0 when the report is written; 1 when input, output or\n"
            "memory fails, with one line on standard error; 2 for an argument it does\n"
            "not take.\n"
            "\n"
            "Examples: interchange < examples/interchange/worked-example.in\n"
            "          interchange --steps < examples/interchange/worked-example.in | dot -Tsvg -O\n"
            "See interchange(1) for more.\n",
};

// Says on standard error why the map ended before its input did.
static void warn_cut(map_reader *reader, map_stop stop)
{
    if (stop.why == MAP_NOT_DISTANCE) {
        char item[SHOWN_BYTES + 1], shown[SHOWN_ROOM];
        showQuoted(item, peek_item(reader, item, sizeof item), shown);
        warnx("line %" PRId64 ": '%s' is not a distance; the records after it are ignored", stop.line, shown);
    } else if (stop.why == MAP_CUT_SHORT && reader->in.error == 0) {
        warnx("line %" PRId64 ": the input ends inside a record; it is ignored", stop.line);
    }
}

// Writes the last line of a trace of the map: where and why it ended.
static void trace_end(FILE *out, map_reader *reader, map_stop stop)
{
    std::fputs("end: ", out);
    if (reader->in.error != 0) {
        std::fputs("the input could not be read\n", out);
    } else if (stop.why == MAP_TERMINATED) {
        std::fprintf(out, "END! on line %" PRId64 "\n", stop.line);
    } else if (stop.why == MAP_NOT_DISTANCE) {
        // The item as the warning on standard error shows it.
        char item[SHOWN_BYTES + 1];
        std::fprintf(out, "line %" PRId64 ": '", stop.line);
        putShown(out, item, peek_item(reader, item, sizeof item), SHOW_QUOTED);
        std::fputs("' is not a distance\n", out);
    } else if (stop.why == MAP_CUT_SHORT) {
        std::fprintf(out, "line %" PRId64 ": the input ends inside a record\n", stop.line);
    } else {
        std::fputs("end of input\n", out);
    }
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&interchangeInterface, argc, argv);
    // The trace is written as the map is read: a run that ends for want of
    // memory has written the steps before it.
    FILE *trace = mode == MODE_TRACE ? stdout : nullptr;
    bool dot = mode == MODE_DOT, steps = mode == MODE_STEPS;

    const int32_t capacity = 10;
    int32_t size = 0;
    auto *heads = static_cast<Head *>(emalloc(capacity * sizeof(Head)));
    segment_list segments = {.items = nullptr, .count = 0, .room = 0};
    map_reader reader;
    reader_init(&reader, STDIN_FILENO);
    map_stop stop = read_map(&reader, &heads, &size, dot || steps ? &segments : nullptr, trace);
    warn_cut(&reader, stop);
    if (trace != nullptr)
        trace_end(trace, &reader, stop);
    reader_finish(&reader);
    step_counts counts = {.arcs = nullptr, .all = nullptr};
    if (steps)
        begin_step_counts(&counts, heads, size);
    // The last allocation is behind: a run that ends for want of memory
    // has written nothing, but for a trace.
    if (dot)
        write_map_dot(stdout, heads, size, &segments);
    else if (steps)
        warnStepsLeftOut(write_table_steps(stdout, heads, &segments, &counts));
    else
        print_transfer_stations(heads, size, stdout);
    release_step_counts(&counts);
    release_segments(&segments);
    release_table(heads, size);

    if (reader.in.error != 0) {
        errno = reader.in.error;
        warn("stdin");
    }
    return flushed(stdout, "stdout") && reader.in.error == 0 ? 0 : 1;
}
