/*
 * Turns the events that interchange reports to a map_watch into Graphviz output, in one of two
 * ways. With begin_dot, see_for_dot records each segment from the first two lookups of a record
 * and writes the whole map as one undirected graph when the report event arrives; end_pictures
 * frees what it kept. With run_interchange_steps, see_for_steps keeps a copy of the table's heads,
 * size and room, and draws one digraph of the table for each lookup, growth, arc, the end and the
 * report, as takeOperation allows. Both count a record's lookups in map_pictures, reset by the
 * record event, to know which station an event is about.
 */
#include "pictures.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "dot.h"
#include "interchangewords.h"
#include "util.h"

// The phases of a run, in order, and the function that acts in each.
enum phase { READ, END, REPORT, PHASES };
// Indexed by the phase enum: the order must match READ, END, REPORT.
static const char *const phase_names[PHASES] = {"read", "end", "report"};
static const char *const phase_functions[PHASES] = {"main", "main", "print_transfer_stations"};

// Looks up the text in interchangeBook, in the run's language.
static const char *say(const map_pictures *p, InterchangeText text)
{
    return said(&interchangeBook.texts[text], p->language);
}

// Characters of a name on one line of a node: a longer name is drawn in
// lines of this many.
constexpr int NAME_LINE = 40;

// Writes a name into a DOT string as a picture shows it.
static void put_name(DotString *s, const char *field)
{
    // A long name is drawn on several lines of at most NAME_LINE characters.
    const char *name = name_of(field);
    putDotShownLines(s, name, std::strlen(name), SHOW_LABEL, NAME_LINE);
}

// Keeps the record just entered, for the map's picture.
static void keep_segment(map_pictures *p, int32_t index1, int32_t index2, const char *dist)
{
    // Capacity doubles from 16 (16, 32, 64...), so adding segments costs amortized constant time.
    if (p->count == p->allocated) {
        p->allocated = p->allocated == 0 ? 16 : 2 * p->allocated;
        p->segments = static_cast<segment *>(erealloc(p->segments, p->allocated * sizeof(segment)));
    }
    size_t length = std::strlen(dist);
    // The distance text is copied because the record's number buffer is overwritten by the next
    // record's distance.
    auto *text = static_cast<char *>(emalloc(length + 1));
    std::memcpy(text, dist, length + 1);
    p->segments[p->count++] = {.station1 = index1, .station2 = index2, .dist = text};
}

// Writes the map as one Graphviz graph: each station, in table order,
// labelled with its name, the transfer stations bold and filled with their
// arc count; each segment labelled with its distance as written.
static void write_map(const map_pictures *p, const Head *heads, int32_t size)
{
    FILE *out = p->out;
    std::fputs("graph interchange {\n"
               "    node [shape=ellipse, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n",
               out);
    // Nodes are named s<index>; a count is shown only for more than two arcs, as the report does.
    for (int32_t i = 0; i < size; i++) {
        int64_t arcs = count_arcs(&heads[i]);
        std::fprintf(out, "    s%" PRId32 " [label=", i);
        DotString s;
        openDot(&s, out, DOT_LABEL);
        put_name(&s, heads[i].name);
        if (arcs > 2) {
            const Value count = numberValue(arcs);
            putDotBreak(&s, "\\n");
            putDotWords(&s, say(p, INTERCHANGE_ARCS), &count, 1);
        }
        closeDot(&s);
        std::fputs(arcs > 2 ? ", style=\"bold,filled\", fillcolor=\"gold\"];\n" : "];\n", out);
    }
    // One edge for each record read, so a segment named twice is drawn twice.
    for (size_t i = 0; i < p->count; i++) {
        const segment *seg = &p->segments[i];
        std::fprintf(out, "    s%" PRId32 " -- s%" PRId32 " [label=", seg->station1, seg->station2);
        DotString s;
        openDot(&s, out, DOT_LABEL);
        putDotText(&s, seg->dist);
        closeDot(&s);
        std::fputs("];\n", out);
    }
    std::fputs("}\n", out);
}

static void see_for_dot(void *context, const map_seen *seen)
{
    auto *p = static_cast<map_pictures *>(context);
    // A record's events arrive as lookup, arc, lookup, arc: the first lookup gives station1's
    // index, the second completes the segment, and arc events are ignored.
    if (seen->event == MAP_RECORD) {
        p->record = seen->record;
        p->lookups = 0;
    } else if (seen->event == MAP_LOOKUP && p->lookups++ == 0) {
        p->index = seen->index;
    } else if (seen->event == MAP_LOOKUP) {
        keep_segment(p, p->index, seen->index, p->record->number.text);
    } else if (seen->event == MAP_REPORT) {
        write_map(p, seen->heads, seen->size);
    }
}

// The watch's context points at pictures, so the struct must stay in place until the run has
// ended.
void begin_dot(map_pictures *pictures, FILE *out, Language language)
{
    *pictures = {};
    pictures->out = out;
    pictures->language = language;
    pictures->watch = {.see = see_for_dot, .context = pictures};
}

// What a picture of the table marks.
struct table_marks {
    int32_t walked; // the entries before it, compared with a name
    int32_t entry;  // an entry found, added or given an arc (-1: none)
    bool arc;       // the entry's first arc, just added
    bool room;      // the room, just made
    bool transfers; // every station with more than two arcs, and its count
};

// Used for the end step and for any step that closes a fold: nothing in the table is highlighted.
static const table_marks no_marks = {.walked = 0, .entry = -1, .arc = false, .room = false, .transfers = false};

// Writes entry i and its list, marked as marks says.
static void write_entry(const map_pictures *p, int32_t i, const table_marks *marks)
{
    FILE *out = p->out;
    const Head *entry = &p->heads[i];
    int64_t arcs = count_arcs(entry);
    // Transfer stations are highlighted only in the report's picture, where marks->transfers is
    // set.
    bool transfer = marks->transfers && arcs > 2;
    std::fprintf(out, "    e%" PRId32 " [label=", i);
    DotString s;
    openDot(&s, out, DOT_LABEL);
    char index[16];
    // 16 bytes hold any int32_t index, its ": " and the terminating zero.
    std::snprintf(index, sizeof index, "%" PRId32 ": ", i);
    putDotText(&s, index);
    put_name(&s, entry->name);
    if (transfer) {
        const Value count = numberValue(arcs);
        putDotBreak(&s, "\\n");
        putDotWords(&s, say(p, INTERCHANGE_ARCS), &count, 1);
    }
    closeDot(&s);
    if (i == marks->entry || transfer)
        std::fputs(", " STEP_MARKED, out);
    else if (i < marks->walked)
        std::fputs(", " STEP_WALKED, out);
    std::fputs("];\n", out);
    int64_t j = 0;
    // Walks the list from add along next; edges from the entry are labelled with the add text, and
    // edges between arcs with the next text.
    for (const arc *a = entry->add; a != nullptr; a = a->next, j++) {
        std::fprintf(out, "    a%" PRId32 "_%" PRId64 " [shape=ellipse, label=", i, j);
        openDot(&s, out, DOT_LABEL);
        put_name(&s, a->name1);
        char dist[32];
        // %g shows the stored float, not the distance as written, which only write_map shows.
        std::snprintf(dist, sizeof dist, "%g", static_cast<double>(a->dist));
        putDotBreak(&s, "\\n");
        putDotText(&s, dist);
        closeDot(&s);
        // Only the list's first arc is marked, since the marks take the newest arc to be first.
        std::fputs(j == 0 && marks->arc && i == marks->entry ? ", " STEP_MARKED "];\n" : "];\n", out);
        if (j == 0)
            std::fprintf(out, "    e%" PRId32 " -> a%" PRId32 "_0 [", i, i);
        else
            std::fprintf(out, "    a%" PRId32 "_%" PRId64 " -> a%" PRId32 "_%" PRId64 " [", i, j - 1, i, j);
        putDotAttribute(out, "label", say(p, j == 0 ? INTERCHANGE_ADD : INTERCHANGE_NEXT), DOT_LABEL);
        std::fputs("];\n", out);
    }
}

// Writes the table as a digraph's body: the entries in a column in table
// order, each list to its right, and the room left below.
static void write_table(const map_pictures *p, const table_marks *marks)
{
    FILE *out = p->out;
    std::fputs("    graph [rankdir=LR];\n"
               "    node [shape=box, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n",
               out);
    for (int32_t i = 0; i < p->size; i++)
        write_entry(p, i, marks);
    std::fputs("    room [style=dashed, ", out);
    DotString s;
    std::fputs("label=", out);
    openDot(&s, out, DOT_LABEL);
    // Shows the free places (room minus size) and the total room; room is updated only by growth
    // events.
    const Value room[] = {numberValue(p->room - p->size), numberValue(p->room)};
    putDotWords(&s, say(p, INTERCHANGE_ROOM), room, 2);
    closeDot(&s);
    std::fputs(marks->room ? ", " STEP_MARKED "];\n" : "];\n", out);
    // The column in table order, the room last.
    putRow(out, nullptr, "e", 0, p->size, "room", true);
}

static const StepPhases phases = {.names = phase_names, .functions = phase_functions};

// Draws the step just taken, of kind (or the fold it closes, when kind is
// null), with values, the bytes of the input it read, and the table as
// marks says.
static void draw_step(map_pictures *p, const StepKind *kind, const Value *values, int count, int64_t input_at,
                      int64_t input_length, const table_marks *marks)
{
    const StepWords words = {.kind = kind, .values = values, .count = count};
    beginKindStep(p->out, &p->run, &phases, &words, input_at, input_length, &interchangeBook,
                  say(p, INTERCHANGE_LEGEND), p->language);
    // A step that closes a fold draws the table with nothing marked.
    write_table(p, kind != nullptr ? marks : &no_marks);
    endStep(p->out);
}

// The bytes of the input that the record's station of the latest lookup
// took, or takes.
static int64_t station_at(const map_pictures *p)
{
    // lookups counts the record's earlier lookups, since see_for_steps raises it only after
    // drawing: 0 gives station1's offset at[0], and 1 or more gives station2's at[1].
    return p->record->at[p->lookups > 0 ? 1 : 0];
}

static int64_t station_length(const map_pictures *p)
{
    const word_buf *w = p->lookups > 0 ? &p->record->station2 : &p->record->station1;
    return static_cast<int64_t>(w->length);
}

static Value name_value(const char *name)
{
    return shownValue(name, std::strlen(name), SHOW_LABEL);
}

static void draw_lookup(map_pictures *p, StepFate fate, const map_seen *seen)
{
    // Picks the kind: an added entry at index 0 is the table's first, and a found entry at index 0
    // has a text of its own.
    InterchangeKind kind = INTERCHANGE_LOOKUP_FOUND;
    if (seen->added)
        kind = seen->index == 0 ? INTERCHANGE_LOOKUP_FIRST : INTERCHANGE_LOOKUP_ADDED;
    else if (seen->index == 0)
        kind = INTERCHANGE_LOOKUP_FOUND_FIRST;
    const Value values[] = {name_value(seen->name), numberValue(seen->index), numberValue(seen->index)};
    const table_marks marks = {
        .walked = seen->index, .entry = seen->index, .arc = false, .room = false, .transfers = false};
    draw_step(p, fate == STEP_DRAWN ? &interchangeBook.kinds[kind] : nullptr, values, 3, station_at(p),
              station_length(p), &marks);
}

static void draw_grow(map_pictures *p, StepFate fate, const map_seen *seen)
{
    // A growth with size 0 makes the table's first room.
    InterchangeKind kind = seen->size == 0 ? INTERCHANGE_GROW_FIRST : INTERCHANGE_GROW;
    const Value values[] = {numberValue(seen->size), numberValue(seen->room), name_value(seen->name)};
    const table_marks marks = {.walked = 0, .entry = -1, .arc = false, .room = true, .transfers = false};
    draw_step(p, fate == STEP_DRAWN ? &interchangeBook.kinds[kind] : nullptr, values, 3, station_at(p),
              station_length(p), &marks);
}

static void draw_arc(map_pictures *p, StepFate fate, const map_seen *seen)
{
    // The index comes from the pointer difference, which is valid because p->heads was refreshed
    // from this event before drawing.
    auto index = static_cast<int32_t>(seen->head - p->heads);
    const Value values[] = {name_value(name_of(seen->head->name)), name_value(seen->name),
                            numberValue(count_arcs(seen->head))};
    const table_marks marks = {.walked = 0, .entry = index, .arc = true, .room = false, .transfers = false};
    const map_record *rec = p->record;
    // The input shown is the whole record, from its first item to its end.
    draw_step(p, fate == STEP_DRAWN ? &interchangeBook.kinds[INTERCHANGE_ARC] : nullptr, values, 3, rec->at[0],
              rec->end - rec->at[0], &marks);
}

static void draw_end(map_pictures *p, StepFate fate, const map_seen *seen)
{
    const map_record *rec = seen->record;
    const map_stop *stop = seen->stop;
    InterchangeKind kind = INTERCHANGE_END_OF_INPUT;
    int64_t at = 0, length = 0;
    char shown[SHOWN_ROOM] = "";
    // A failed read overrides the stop reason.
    if (seen->reader->in.error != 0) {
        kind = INTERCHANGE_END_UNREADABLE;
    } else if (stop->why == MAP_TERMINATED) {
        kind = INTERCHANGE_END_TERMINATED;
        // When station1 is not "END!", the terminating word was station2; the 4 bytes shown are
        // the length of "END!".
        bool second = std::strcmp(rec->station1.text, "END!") != 0;
        at = rec->at[second ? 1 : 0];
        length = 4;
    } else if (stop->why == MAP_NOT_DISTANCE) {
        kind = INTERCHANGE_END_NOT_DISTANCE;
        show_not_distance(seen->reader, shown);
        char item[SHOWN_BYTES + 1];
        at = rec->at[2];
        // After MAP_NOT_DISTANCE the offending item is the next unread byte run, so peek_item
        // measures it without consuming it.
        length = static_cast<int64_t>(peek_item(seen->reader, item, sizeof item));
    } else if (stop->why == MAP_CUT_SHORT) {
        kind = INTERCHANGE_END_CUT_SHORT;
    }
    // For end of input the first value is the number of records accepted, rec->count - 1; for the
    // other stops it is the line from the stop.
    const Value values[] = {numberValue(kind == INTERCHANGE_END_OF_INPUT ? rec->count - 1 : stop->line),
                            numberValue(rec->count - 1), stringValue(shown)};
    draw_step(p, fate == STEP_DRAWN ? &interchangeBook.kinds[kind] : nullptr, values, 3, at, length, &no_marks);
}

// A text of a bounded length, built a piece at a time: what does not fit is
// left out, and said to be.
struct bounded_text {
    char text[480];
    size_t used;
    bool cut;
};

static void put_bounded(void *sink, const char *text, size_t n)
{
    auto *b = static_cast<bounded_text *>(sink);
    // Four bytes are kept free for "..." and its terminating zero: with 470 bytes used, a 6-byte
    // piece gives 480 >= 480, so "..." is written and every later piece is dropped.
    if (b->cut || b->used + n + 4 >= sizeof b->text) {
        if (!b->cut)
            std::memcpy(b->text + b->used, "...", 4);
        b->cut = true;
        return;
    }
    std::memcpy(b->text + b->used, text, n);
    b->used += n;
    b->text[b->used] = '\0';
}

static void draw_report(map_pictures *p, StepFate fate, const map_seen *seen)
{
    // Builds "name count, name count..." for the stations with more than two arcs, in table order;
    // with none, the step uses the empty-report kind.
    bounded_text answer = {.text = "", .used = 0, .cut = false};
    for (int32_t i = 0; i < seen->size; i++) {
        int64_t arcs = count_arcs(&seen->heads[i]);
        if (arcs <= 2)
            continue;
        if (answer.used > 0)
            put_bounded(&answer, ", ", 2);
        const char *name = name_of(seen->heads[i].name);
        showEach(name, std::strlen(name), SHOW_LABEL, put_bounded, &answer);
        char count[24];
        int n = std::snprintf(count, sizeof count, " %" PRId64, arcs);
        put_bounded(&answer, count, static_cast<size_t>(n));
    }
    InterchangeKind kind = answer.used > 0 ? INTERCHANGE_REPORT : INTERCHANGE_REPORT_NONE;
    const Value values[] = {stringValue(answer.text)};
    const table_marks marks = {.walked = 0, .entry = -1, .arc = false, .room = false, .transfers = true};
    draw_step(p, fate == STEP_DRAWN ? &interchangeBook.kinds[kind] : nullptr, values, 1, 0, 0, &marks);
}

static void see_for_steps(void *context, const map_seen *seen)
{
    auto *p = static_cast<map_pictures *>(context);
    if (seen->event == MAP_RECORD) {
        p->record = seen->record;
        p->lookups = 0;
        return;
    }
    // Events without heads keep the last table seen; the heads pointer is refreshed because the
    // table can move when it grows.
    if (seen->heads != nullptr) {
        p->heads = seen->heads;
        p->size = seen->size;
    }
    if (seen->event == MAP_GROW)
        p->room = seen->room;
    phase ph = seen->event == MAP_END ? END : seen->event == MAP_REPORT ? REPORT : READ;
    // Any fate other than STEP_DRAWN draws with a null kind, which closes a fold; STEP_FOLDED
    // draws nothing.
    StepFate fate = takeOperation(&p->run, ph);
    if (fate != STEP_FOLDED) {
        switch (seen->event) {
        case MAP_GROW:
            draw_grow(p, fate, seen);
            break;
        case MAP_LOOKUP:
            draw_lookup(p, fate, seen);
            break;
        case MAP_ARC:
            draw_arc(p, fate, seen);
            break;
        case MAP_END:
            draw_end(p, fate, seen);
            break;
        case MAP_REPORT:
            draw_report(p, fate, seen);
            break;
        case MAP_RECORD:
            break;
        }
    }
    // Raised after drawing, so the lookup and any growth for the same station see the same count.
    if (seen->event == MAP_LOOKUP)
        p->lookups++;
}

static bool run_once(void *context, int in, FILE *answer, bool drawing)
{
    auto *p = static_cast<map_pictures *>(context);
    // The warnings of the map are said once, by the run that draws.
    return interchange(in, answer, &p->watch, drawing ? &p->language : nullptr);
}

static void forget(void *context)
{
    auto *p = static_cast<map_pictures *>(context);
    // Resets the copied table state to a fresh run's, so a later run starts from the initial room
    // with no entries.
    p->room = grown_room(0);
    p->heads = nullptr;
    p->size = 0;
}

static const SteppedRun stepped = {.run = run_once, .forget = forget, .phases = &phases};

bool run_interchange_steps(FILE *out, Language language)
{
    map_pictures pictures = {};
    pictures.out = out;
    pictures.language = language;
    pictures.room = grown_room(0);
    // The plan counts three phases, matching phase_names and phase_functions.
    pictures.run.plan.phases = PHASES;
    pictures.watch = {.see = see_for_steps, .context = &pictures};
    return runSteps(&stepped, &pictures, &pictures.run, language);
}

void end_pictures(map_pictures *pictures)
{
    // Frees each copied distance and then the array, leaving the struct empty.
    for (size_t i = 0; i < pictures->count; i++)
        std::free(pictures->segments[i].dist);
    std::free(pictures->segments);
    pictures->segments = nullptr;
    pictures->count = 0;
    pictures->allocated = 0;
}
