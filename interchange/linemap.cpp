#include "linemap.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <err.h>
#include <unistd.h>

#include "interchangewords.h"
#include "util.h"

static const char terminator[] = "END!";

// Reads one record: true when it is whole and does not end the map;
// otherwise false, with *stop saying why the map ends.  The terminating word
// ends the map as soon as it is read, so that nothing after it is read.
static bool read_record(map_reader *r, map_record *rec, map_stop *stop)
{
    *stop = {MAP_END_OF_INPUT, 0};
    item_result got = read_word(r, &rec->station1);
    if (got == ITEM_NONE)
        return false;
    int64_t first = r->itemline;
    rec->line = first;
    rec->at[0] = r->itemat;
    if (std::strcmp(rec->station1.text, terminator) == 0) {
        *stop = {MAP_TERMINATED, first};
        return false;
    }
    got = read_word(r, &rec->station2);
    rec->at[1] = r->itemat;
    if (got == ITEM_READ && std::strcmp(rec->station2.text, terminator) == 0) {
        *stop = {MAP_TERMINATED, r->itemline};
        return false;
    }
    if (got == ITEM_READ)
        got = read_distance(r, &rec->number, &rec->dist);
    rec->at[2] = r->itemat;
    rec->end = r->base + static_cast<int64_t>(r->pos);
    if (got == ITEM_READ)
        return true;
    if (got == ITEM_NOT_NUMBER)
        *stop = {MAP_NOT_DISTANCE, r->itemline};
    else
        *stop = {MAP_CUT_SHORT, first};
    return false;
}

// Enters both ends of one segment, looking each name up just before its
// arc: an entry's address holds only until the next lookup, which may add
// an entry and move the table.
static void add_segment(Head **heads, int32_t *size, const map_record *rec, const map_watch *watch)
{
    Head *head1 = find_or_create_head(heads, size, rec->station1.text, watch);
    add_arc(head1, rec->station2.text, rec->dist, watch);
    Head *head2 = find_or_create_head(heads, size, rec->station2.text, watch);
    add_arc(head2, rec->station1.text, rec->dist, watch);
}

map_stop read_map(map_reader *r, Head **heads, int32_t *size, const map_watch *watch)
{
    map_record rec = {};
    map_stop stop;
    for (rec.count = 1; read_record(r, &rec, &stop); rec.count++) {
        tell(watch, {.event = MAP_RECORD, .heads = *heads, .size = *size, .record = &rec});
        add_segment(heads, size, &rec, watch);
    }
    tell(watch, {.event = MAP_END, .heads = *heads, .size = *size, .record = &rec, .stop = &stop, .reader = r});
    free_word(&rec.station1);
    free_word(&rec.station2);
    free_word(&rec.number);
    return stop;
}

void print_transfer_stations(const Head *heads, int32_t size, FILE *out, const map_watch *watch)
{
    // The arcs lie scattered on the heap: the lists of four stations are
    // walked side by side, so that their cache misses overlap.
    for (int32_t i = 0; i < size; i += 4) {
        int32_t n = size - i < 4 ? size - i : 4;
        const arc *a[4] = {};
        int64_t count[4] = {};
        for (int32_t j = 0; j < n; j++)
            a[j] = heads[i + j].add;
        while (a[0] != nullptr || a[1] != nullptr || a[2] != nullptr || a[3] != nullptr) {
            for (int32_t j = 0; j < 4; j++) {
                if (a[j] != nullptr) {
                    count[j]++;
                    a[j] = a[j]->next;
                }
            }
        }
        for (int32_t j = 0; j < n; j++) {
            if (count[j] > 2)
                std::fprintf(out, "%s %" PRId64 "\n", name_of(heads[i + j].name), count[j]);
        }
    }
    tell(watch, {.event = MAP_REPORT, .heads = heads, .size = size});
}

void show_not_distance(map_reader *r, char shown[SHOWN_ROOM])
{
    char item[SHOWN_BYTES + 1];
    showQuoted(item, peek_item(r, item, sizeof item), shown);
}

// Says on standard error why the map ended before its input did.
static void warn_cut(map_reader *reader, map_stop stop, Language language)
{
    if (stop.why == MAP_NOT_DISTANCE) {
        char shown[SHOWN_ROOM];
        show_not_distance(reader, shown);
        const Value values[] = {numberValue(stop.line), stringValue(shown)};
        warnWords(said(&interchangeBook.texts[INTERCHANGE_NOT_DISTANCE], language), values, 2);
    } else if (stop.why == MAP_CUT_SHORT && reader->in.error == 0) {
        const Value line = numberValue(stop.line);
        warnWords(said(&interchangeBook.texts[INTERCHANGE_CUT_SHORT], language), &line, 1);
    }
}

bool interchange(int in, FILE *out, const map_watch *watch, const Language *warnings)
{
    const int32_t capacity = 10;
    int32_t size = 0;
    auto *heads = static_cast<Head *>(emalloc(capacity * sizeof(Head)));
    map_reader reader;
    reader_init(&reader, in);
    map_stop stop = read_map(&reader, &heads, &size, watch);
    if (warnings != nullptr)
        warn_cut(&reader, stop, *warnings);
    reader_finish(&reader);
    print_transfer_stations(heads, size, out, watch);
    release_table(heads, size);
    if (reader.in.error != 0) {
        errno = reader.in.error;
        warn("stdin");
        return false;
    }
    return true;
}
