/*
 * Writes a plain-text trace of the map as it is read, driven entirely by the watcher callback
 * see_map: begin_trace points the trace's watch at see_map with the map_trace itself as context. A
 * MAP_RECORD event prints the record, keeps its address and resets the arc count. Growths and
 * lookups print as they arrive, the record's two arcs print together at its second MAP_ARC, and
 * MAP_END prints why reading stopped. The record pointer is read again at the second arc, so the
 * record must still be in place then.
 */
#include "trace.h"

#include <cinttypes>
#include <cstring>

#include "show.h"

// The length comes from strlen, so a name is shown only up to its first NUL byte.
static void put_name(FILE *out, const char *name)
{
    putShown(out, name, std::strlen(name), SHOW_NAME);
}

// Writes the last line: where and why the map ended.
static void trace_end(FILE *out, const map_seen *seen)
{
    std::fputs("end: ", out);
    const map_stop *stop = seen->stop;
    // The read error is checked before stop is looked at, so a failed read is reported as such
    // whatever stop->why says; reader must be set on every MAP_END event.
    if (seen->reader->in.error != 0) {
        std::fputs("the input could not be read\n", out);
    } else if (stop->why == MAP_TERMINATED) {
        std::fprintf(out, "END! on line %" PRId64 "\n", stop->line);
    } else if (stop->why == MAP_NOT_DISTANCE) {
        // The item as the warning on standard error shows it.
        char shown[SHOWN_ROOM];
        // show_not_distance fills shown, whose room is SHOWN_ROOM bytes, with the offending item
        // as the warning shows it.
        show_not_distance(seen->reader, shown);
        std::fprintf(out, "line %" PRId64 ": '%s' is not a distance\n", stop->line, shown);
    } else if (stop->why == MAP_CUT_SHORT) {
        std::fprintf(out, "line %" PRId64 ": the input ends inside a record\n", stop->line);
    } else {
        std::fputs("end of input\n", out);
    }
}

// Writes the record's two arcs, once both are made: a trace shows both
// lookups before them.
static void trace_arcs(FILE *out, const map_record *rec)
{
    for (int k = 0; k < 2; k++) {
        std::fputs("arc ", out);
        put_name(out, k == 0 ? rec->station1.text : rec->station2.text);
        std::fputs(" -> ", out);
        put_name(out, k == 0 ? rec->station2.text : rec->station1.text);
        std::putc('\n', out);
    }
}

// Receives every map event; context is the map_trace that begin_trace registered.
static void see_map(void *context, const map_seen *seen)
{
    auto *trace = static_cast<map_trace *>(context);
    FILE *out = trace->out;
    switch (seen->event) {
    case MAP_RECORD:
        trace->record = seen->record;
        trace->arcs = 0;
        std::fprintf(out, "record %" PRId64 ": ", seen->record->count);
        put_name(out, seen->record->station1.text);
        std::putc(' ', out);
        put_name(out, seen->record->station2.text);
        std::fprintf(out, " %s\n", seen->record->number.text);
        break;
    case MAP_GROW:
        std::fprintf(out, "grow table to %" PRId64 "\n", seen->room);
        break;
    case MAP_LOOKUP:
        std::fputs("lookup ", out);
        put_name(out, seen->name);
        std::fprintf(out, ": %s at %" PRId32 "\n", seen->added ? "added" : "found", seen->index);
        break;
    case MAP_ARC:
        // arcs is reset at each MAP_RECORD, so only a record's second arc prints: for "A B 1" the
        // lines "arc A -> B" and "arc B -> A" follow both lookups.
        if (++trace->arcs == 2)
            trace_arcs(out, trace->record);
        break;
    case MAP_END:
        trace_end(out, seen);
        break;
    // Nothing is written for the report event.
    case MAP_REPORT:
        break;
    }
}

// watch.context holds the trace's own address, so the map_trace must not be copied or moved while
// it is watching.
void begin_trace(map_trace *trace, FILE *out)
{
    *trace = {.out = out, .record = nullptr, .arcs = 0, .watch = {.see = see_map, .context = trace}};
}
