#include "linemap.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "show.h"
#include "util.h"

static const char terminator[] = "END!";

// The words and number of the record being read.
struct record {
    word_buf station1, station2, number;
    float dist;
};

// Reads one record: true when it is whole and does not end the map;
// otherwise false, with *stop saying why the map ends.  The terminating word
// ends the map as soon as it is read, so that nothing after it is read.
static bool read_record(map_reader *r, record *rec, map_stop *stop)
{
    *stop = {MAP_END, 0};
    item_result got = read_word(r, &rec->station1);
    if (got == ITEM_NONE)
        return false;
    int64_t first = r->itemline;
    if (std::strcmp(rec->station1.text, terminator) == 0) {
        *stop = {MAP_TERMINATED, first};
        return false;
    }
    got = read_word(r, &rec->station2);
    if (got == ITEM_READ && std::strcmp(rec->station2.text, terminator) == 0) {
        *stop = {MAP_TERMINATED, r->itemline};
        return false;
    }
    if (got == ITEM_READ)
        got = read_distance(r, &rec->number, &rec->dist);
    if (got == ITEM_READ)
        return true;
    if (got == ITEM_NOT_NUMBER)
        *stop = {MAP_NOT_DISTANCE, r->itemline};
    else
        *stop = {MAP_CUT_SHORT, first};
    return false;
}

// What one record did to the table: its two stations' entries, and the
// entries the table held before each of their lookups.
struct record_entries {
    int32_t index1, index2;   // table indexes of the first and second station
    int32_t before1, before2; // entries before the first and the second lookup
};

// Enters both ends of one segment, looking each name up just before its
// arc: an entry's address holds only until the next lookup, which may add
// an entry and move the table.
static record_entries add_segment(Head **heads, int32_t *size, const record *rec)
{
    record_entries e;
    e.before1 = *size;
    Head *head1 = find_or_create_head(heads, size, rec->station1.text);
    e.index1 = static_cast<int32_t>(head1 - *heads);
    add_arc(head1, rec->station2.text, rec->dist);
    e.before2 = *size;
    Head *head2 = find_or_create_head(heads, size, rec->station2.text);
    e.index2 = static_cast<int32_t>(head2 - *heads);
    add_arc(head2, rec->station1.text, rec->dist);
    return e;
}

// Appends a record to the kept ones.
static void keep_segment(segment_list *segments, int32_t index1, int32_t index2, const char *dist)
{
    if (segments->count == segments->room) {
        segments->room = segments->room == 0 ? 16 : 2 * segments->room;
        segments->items = static_cast<segment *>(erealloc(segments->items, segments->room * sizeof(segment)));
    }
    size_t length = std::strlen(dist);
    auto *text = static_cast<char *>(emalloc(length + 1));
    std::memcpy(text, dist, length + 1);
    segments->items[segments->count++] = {.station1 = index1, .station2 = index2, .dist = text};
}

static void put_name(FILE *out, const char *name)
{
    putShown(out, name, std::strlen(name), SHOW_NAME);
}

// Writes the lookup of name that gave index, the table having held before
// entries: found, or added, after the table grew when it had to.
static void trace_lookup(FILE *out, const char *name, int32_t index, int32_t before)
{
    if (index >= before) {
        if (int64_t room = grown_room(index); room != 0)
            std::fprintf(out, "grow table to %" PRId64 "\n", room);
    }
    std::fputs("lookup ", out);
    put_name(out, name);
    std::fprintf(out, ": %s at %" PRId32 "\n", index >= before ? "added" : "found", index);
}

// Writes what the record, the count-th accepted, did to the table: its two
// lookups and its two arcs.
static void trace_record(FILE *out, int64_t count, const record *rec, const record_entries *e)
{
    std::fprintf(out, "record %" PRId64 ": ", count);
    put_name(out, rec->station1.text);
    std::putc(' ', out);
    put_name(out, rec->station2.text);
    std::fprintf(out, " %s\n", rec->number.text);
    trace_lookup(out, rec->station1.text, e->index1, e->before1);
    trace_lookup(out, rec->station2.text, e->index2, e->before2);
    for (int k = 0; k < 2; k++) {
        std::fputs("arc ", out);
        put_name(out, k == 0 ? rec->station1.text : rec->station2.text);
        std::fputs(" -> ", out);
        put_name(out, k == 0 ? rec->station2.text : rec->station1.text);
        std::putc('\n', out);
    }
}

map_stop read_map(map_reader *r, Head **heads, int32_t *size, segment_list *segments, FILE *trace)
{
    record rec = {};
    map_stop stop;
    for (int64_t count = 1; read_record(r, &rec, &stop); count++) {
        record_entries e = add_segment(heads, size, &rec);
        if (trace != nullptr)
            trace_record(trace, count, &rec, &e);
        if (segments != nullptr)
            keep_segment(segments, e.index1, e.index2, rec.number.text);
    }
    free_word(&rec.station1);
    free_word(&rec.station2);
    free_word(&rec.number);
    return stop;
}

void release_segments(segment_list *segments)
{
    for (size_t i = 0; i < segments->count; i++)
        std::free(segments->items[i].dist);
    std::free(segments->items);
    *segments = {.items = nullptr, .count = 0, .room = 0};
}

void write_map_dot(FILE *out, const Head *heads, int32_t size, const segment_list *segments)
{
    std::fputs("graph interchange {\n"
               "    node [shape=ellipse, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n",
               out);
    for (int32_t i = 0; i < size; i++) {
        int64_t arcs = count_arcs(&heads[i]);
        std::fprintf(out, "    s%" PRId32 " [label=\"", i);
        const char *name = name_of(heads[i].name);
        putDotShown(out, name, std::strlen(name), SHOW_LABEL);
        if (arcs > 2)
            std::fprintf(out, "\\n%" PRId64 " arcs\", style=\"bold,filled\", fillcolor=\"gold\"];\n", arcs);
        else
            std::fputs("\"];\n", out);
    }
    for (size_t i = 0; i < segments->count; i++) {
        const segment *s = &segments->items[i];
        std::fprintf(out, "    s%" PRId32 " -- s%" PRId32 " [label=\"%s\"];\n", s->station1, s->station2, s->dist);
    }
    std::fputs("}\n", out);
}
