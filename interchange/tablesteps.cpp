#include "tablesteps.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "show.h"
#include "steps.h"
#include "util.h"

void begin_step_counts(step_counts *c, const Head *heads, int32_t size)
{
    size_t n = size > 0 ? static_cast<size_t>(size) : 1;
    c->arcs = static_cast<int64_t *>(emalloc(n * sizeof(int64_t)));
    c->all = static_cast<int64_t *>(emalloc(n * sizeof(int64_t)));
    for (int32_t i = 0; i < size; i++) {
        c->arcs[i] = 0;
        c->all[i] = count_arcs(&heads[i]);
    }
}

void release_step_counts(step_counts *c)
{
    std::free(c->arcs);
    std::free(c->all);
    *c = {.arcs = nullptr, .all = nullptr};
}

// The room of a table of size entries: 10 while it is empty, then the
// multiple of 10 that the growth at each tenth name gives.
static int64_t room_for(int32_t size)
{
    return size == 0 ? 10 : (int64_t{size} + 9) / 10 * 10;
}

static void put_name(FILE *out, const char *name, ShowIn where)
{
    putDotShown(out, name, std::strlen(name), where);
}

// Writes the label words of step k: the record as the trace shows it, and
// each growth of the table it made, the table having held before entries
// and then after.
static void put_record_words(FILE *out, const Head *heads, const segment *rec, int64_t k, int32_t before, int32_t after)
{
    std::fprintf(out, "record %" PRId64 ": ", k);
    put_name(out, name_of(heads[rec->station1].name), SHOW_NAME);
    std::putc(' ', out);
    put_name(out, name_of(heads[rec->station2].name), SHOW_NAME);
    std::fputs(" ", out);
    putDotText(out, rec->dist, std::strlen(rec->dist));
    for (int32_t i = before; i < after; i++) {
        if (int64_t room = grown_room(i); room != 0)
            std::fprintf(out, "\\lgrow table to %" PRId64, room);
    }
}

// Writes entry i, holding counts->arcs[i] of its arcs, and its list: the
// newest new_arcs of them marked, the entry too when marked.
static void write_entry(FILE *out, const Head *heads, int32_t i, const step_counts *counts, bool marked,
                        int64_t new_arcs)
{
    std::fprintf(out, "    e%" PRId32 " [label=\"%" PRId32 ": ", i, i);
    put_name(out, name_of(heads[i].name), SHOW_LABEL);
    std::fprintf(out, "\"%s];\n", marked ? ", " STEP_MARKED : "");
    // The list as it stood: the arcs made since are the first of the whole list.
    const arc *a = heads[i].add;
    for (int64_t skip = counts->all[i] - counts->arcs[i]; skip > 0; skip--)
        a = a->next;
    for (int64_t j = 0; a != nullptr; a = a->next, j++) {
        std::fprintf(out, "    a%" PRId32 "_%" PRId64 " [shape=ellipse, label=\"", i, j);
        put_name(out, name_of(a->name1), SHOW_LABEL);
        std::fprintf(out, "\\n%g\"%s];\n", static_cast<double>(a->dist), j < new_arcs ? ", " STEP_MARKED : "");
        if (j == 0)
            std::fprintf(out, "    e%" PRId32 " -> a%" PRId32 "_0 [label=\"add\"];\n", i, i);
        else
            std::fprintf(out, "    a%" PRId32 "_%" PRId64 " -> a%" PRId32 "_%" PRId64 " [label=\"next\"];\n", i, j - 1,
                         i, j);
    }
}

// Writes the table of entries, counts->arcs of each, as a digraph's body:
// the entries in a column in table order, each list to its right, and the
// room left below.  rec's entries from index before on, and its arcs, are
// marked; the room too when it grew.
static void write_table(FILE *out, const Head *heads, int32_t entries, const step_counts *counts, const segment *rec,
                        int32_t before)
{
    std::fputs("    graph [rankdir=LR];\n"
               "    node [shape=box, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n",
               out);
    for (int32_t i = 0; i < entries; i++) {
        int64_t new_arcs = 0;
        if (rec != nullptr)
            new_arcs = (rec->station1 == i ? 1 : 0) + (rec->station2 == i ? 1 : 0);
        write_entry(out, heads, i, counts, rec != nullptr && i >= before, new_arcs);
    }
    bool grown = rec != nullptr && (room_for(entries) != room_for(before) || before == 0);
    std::fprintf(out, "    room [style=dashed, label=\"room for %" PRId64 " more\\nof %" PRId64 "\"%s];\n",
                 room_for(entries) - entries, room_for(entries), grown ? ", " STEP_MARKED : "");
    // The column in table order, the room last.
    putOrderedRank(out, "e", entries, "room");
}

int64_t write_table_steps(FILE *out, const Head *heads, const segment_list *segments, step_counts *counts)
{
    auto n = static_cast<int64_t>(segments->count) + 1;
    int32_t entries = 0;
    for (int64_t k = 0; k < n; k++) {
        const segment *rec = k > 0 ? &segments->items[k - 1] : nullptr;
        int32_t before = entries;
        if (rec != nullptr) {
            counts->arcs[rec->station1]++;
            counts->arcs[rec->station2]++;
            // A new station takes the next index: the table holds every index up to the highest named.
            int32_t highest = rec->station1 > rec->station2 ? rec->station1 : rec->station2;
            entries = highest + 1 > entries ? highest + 1 : entries;
        }
        if (!stepDrawn(k, n))
            continue;
        beginStep(out, k);
        if (rec == nullptr)
            std::fputs("the empty table, room for 10", out);
        else
            put_record_words(out, heads, rec, k, before, entries);
        endStepLabel(out, k, n);
        write_table(out, heads, entries, counts, rec, before);
        std::fputs("}\n", out);
    }
    return n;
}
