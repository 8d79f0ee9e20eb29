#include "interchangerules.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "interchangewords.h"
#include "linemap.h"
#include "util.h"

// What the exact reading of the map learned of its stations, in table
// order: the line each was first named on, its arcs, the line of a record
// naming it twice, and the operation of --steps that gave it its third arc.
struct station_facts {
    int64_t first_line;
    int64_t arcs;
    int64_t loop_line; // 0: no record names it twice
    int64_t loops;     // the records that name it twice
    int64_t third_arc; // 0: it has no third arc
};

struct map_facts {
    station_facts *stations;
    int32_t count, room;
    const Head *heads;  // the table, as the latest lookup found it
    int64_t operations; // operations of --steps so far
    int64_t line;       // the line of the record being entered
    bool loop;          // it names one station twice
    map_stop stop;      // how the map ended
};

static void see_facts(void *context, const map_seen *seen)
{
    auto *f = static_cast<map_facts *>(context);
    if (seen->event == MAP_RECORD) {
        f->line = seen->record->line;
        f->loop = std::strcmp(seen->record->station1.text, seen->record->station2.text) == 0;
        return;
    }
    f->operations++;
    if (seen->event == MAP_END)
        f->stop = *seen->stop;
    if (seen->event == MAP_LOOKUP && seen->added) {
        if (f->count == f->room) {
            f->room = f->room == 0 ? 16 : 2 * f->room;
            f->stations = static_cast<station_facts *>(
                erealloc(f->stations, static_cast<size_t>(f->room) * sizeof(station_facts)));
        }
        f->stations[f->count++] = {.first_line = f->line, .arcs = 0, .loop_line = 0, .loops = 0, .third_arc = 0};
    }
    if (seen->event == MAP_LOOKUP) {
        f->heads = seen->heads;
        // A record naming one station twice looks it up twice: a loop each.
        if (f->loop && f->stations[seen->index].loop_line != f->line) {
            f->stations[seen->index].loop_line = f->line;
            f->stations[seen->index].loops++;
        }
    }
    if (seen->event == MAP_ARC) {
        station_facts *s = &f->stations[seen->head - f->heads];
        if (++s->arcs == 3)
            s->third_arc = f->operations;
    }
}

// Reads the map of input as the program does, noting what it learns.
static void learn_map(const Bytes *input, map_facts *facts, Head **heads, int32_t *size)
{
    *facts = {};
    *size = 0;
    *heads = static_cast<Head *>(emalloc(10 * sizeof(Head)));
    FILE *copy = std::tmpfile();
    // An empty input has no bytes to write, and perhaps no buffer.
    bool written =
        copy != nullptr && (input->length == 0 || std::fwrite(input->data, 1, input->length, copy) == input->length);
    if (!written || std::fflush(copy) != 0)
        enomem();
    std::rewind(copy);
    map_reader reader;
    reader_init(&reader, fileno(copy));
    const map_watch watch = {.see = see_facts, .context = facts};
    read_map(&reader, heads, size, &watch);
    std::fclose(copy);
}

// One line of an answer: a name and a count.
struct given_line {
    const char *name;
    size_t length;
    int64_t count;
};

// Reads the next line of given at *at as "NAME COUNT": false at the end or
// where a line does not read so.
static bool next_given(const Bytes *given, size_t *at, given_line *line)
{
    const char *s = given->data + *at, *end = given->data + given->length;
    if (s >= end)
        return false;
    const char *feed = static_cast<const char *>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
    if (feed == nullptr)
        return false;
    const char *space = feed;
    while (space > s && space[-1] != ' ')
        space--;
    if (space == s || space == feed)
        return false;
    line->name = s;
    line->length = static_cast<size_t>(space - 1 - s);
    line->count = 0;
    for (const char *d = space; d < feed; d++) {
        if (*d < '0' || *d > '9')
            return false;
        line->count = line->count * 10 + (*d - '0');
        if (line->count > INT32_MAX)
            return false;
    }
    *at = static_cast<size_t>(feed + 1 - given->data);
    return true;
}

// The entry of heads[0..size) named name[0..length), or -1.
static int32_t station_named(const Head *heads, int32_t size, const char *name, size_t length)
{
    for (int32_t i = 0; i < size; i++) {
        const char *own = name_of(heads[i].name);
        if (std::strlen(own) == length && std::memcmp(own, name, length) == 0)
            return i;
    }
    return -1;
}

// A name held in the finding, for its values.
static Value held_name(Finding *finding, int slot, const char *name, size_t length)
{
    size_t n = length < SHOWN_ROOM - 1 ? length : SHOWN_ROOM - 1;
    std::memcpy(finding->held[slot], name, n);
    finding->held[slot][n] = '\0';
    return shownValue(finding->held[slot], n, SHOW_LABEL);
}

// Names the rule of a listed line, when it breaks one: true when it does.
static bool line_rule(const Head *heads, int32_t size, const map_facts *facts, const given_line *line, Finding *finding)
{
    int32_t i = station_named(heads, size, line->name, line->length);
    Value name = held_name(finding, 0, line->name, line->length);
    if (i < 0) {
        nameRule(finding, INTERCHANGE_RULE_UNKNOWN, &interchangeBook.texts[INTERCHANGE_WHY_UNKNOWN], &name, 1);
        return true;
    }
    const station_facts *s = &facts->stations[i];
    const Value values[] = {name, numberValue(s->arcs), numberValue(line->count), numberValue(s->loop_line)};
    if (s->arcs <= 2) {
        nameRule(finding, INTERCHANGE_RULE_TWO_ARCS, &interchangeBook.texts[INTERCHANGE_WHY_TWO_ARCS], values, 4);
        return true;
    }
    if (line->count == s->arcs)
        return false;
    bool once = s->loops > 0 && line->count == s->arcs - s->loops;
    nameRule(finding, once ? INTERCHANGE_RULE_SELF_LOOP : INTERCHANGE_RULE_COUNT,
             &interchangeBook.texts[once ? INTERCHANGE_WHY_SELF_LOOP : INTERCHANGE_WHY_COUNT], values, 4);
    finding->operation = s->third_arc;
    return true;
}

// The ways of reading a map past its end that a program may have: END!
// taken for a station's name, records holding END! passed over, a record
// whose distance is no number passed over, and each line read as a
// record of its own, lines that are none passed over.
enum past_end { PAST_NO_TERMINATOR, PAST_TERMINATOR_SKIPPED, PAST_BAD_SKIPPED, PAST_BY_LINES, PAST_ENDS };

// True when word begins a decimal number, as a distance must.
static bool begins_number(const char *word)
{
    size_t sign = word[0] == '+' || word[0] == '-' ? 1 : 0;
    return (word[sign] >= '0' && word[sign] <= '9') ||
           (word[sign] == '.' && word[sign + 1] >= '0' && word[sign + 1] <= '9');
}

// The input cut into words at white space, each zero-terminated in place,
// with the line each ends on.
struct map_words {
    char *text;
    char **word;
    int64_t *line;
    size_t count;
};

static void cut_words(const Bytes *input, map_words *w)
{
    w->text = static_cast<char *>(emalloc(input->length + 1));
    std::memcpy(w->text, input->data, input->length);
    w->text[input->length] = '\0';
    w->word = static_cast<char **>(emalloc((input->length / 2 + 1) * sizeof(char *)));
    w->line = static_cast<int64_t *>(emalloc((input->length / 2 + 1) * sizeof(int64_t)));
    w->count = 0;
    int64_t line = 1;
    for (size_t i = 0; i < input->length;) {
        while (i < input->length && isWhite(w->text[i]))
            line += w->text[i++] == '\n';
        if (i == input->length)
            break;
        w->word[w->count] = w->text + i;
        w->line[w->count++] = line;
        while (i < input->length && !isWhite(w->text[i]))
            i++;
        if (i < input->length) {
            line += w->text[i] == '\n';
            w->text[i++] = '\0';
        }
    }
}

static void free_words(map_words *w)
{
    std::free(w->text);
    std::free(w->word);
    std::free(w->line);
}

// Enters the segment of names a and b into the table.
static void enter(Head **heads, int32_t *size, const char *a, const char *b)
{
    add_arc(find_or_create_head(heads, size, a), b, 0);
    add_arc(find_or_create_head(heads, size, b), a, 0);
}

// The report of the map read the way past says, into report.
static void read_past_end(const map_words *w, past_end past, Bytes *report)
{
    int32_t size = 0;
    auto *heads = static_cast<Head *>(emalloc(10 * sizeof(Head)));
    static const char end[] = "END!";
    for (size_t i = 0; i + 2 < w->count;) {
        const char *a = w->word[i], *b = w->word[i + 1], *d = w->word[i + 2];
        bool ends = std::strcmp(a, end) == 0 || std::strcmp(b, end) == 0;
        if (past == PAST_BY_LINES && (w->line[i] != w->line[i + 2] || ends || !begins_number(d))) {
            // The rest of this line is no record: read on from the next.
            size_t next = i + 1;
            while (next < w->count && w->line[next] == w->line[i])
                next++;
            i = next;
            continue;
        }
        if ((past == PAST_TERMINATOR_SKIPPED && ends) || (past == PAST_BAD_SKIPPED && !ends && !begins_number(d))) {
            i += 3;
            continue;
        }
        if ((past != PAST_NO_TERMINATOR && ends) || !begins_number(d))
            break;
        enter(&heads, &size, a, b);
        i += 3;
    }
    char *text = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    if (out == nullptr)
        enomem();
    print_transfer_stations(heads, size, out);
    if (std::fclose(out) != 0)
        enomem();
    release_table(heads, size);
    *report = {.data = text, .length = length, .room = length};
}

// True when given is the report of the map read past its end one of the
// ways programs do.
static bool read_past(const Bytes *input, const Bytes *given)
{
    map_words words;
    cut_words(input, &words);
    bool past = false;
    for (int way = 0; way < PAST_ENDS && !past; way++) {
        Bytes report;
        read_past_end(&words, static_cast<past_end>(way), &report);
        past = report.length == given->length && std::memcmp(report.data, given->data, report.length) == 0;
        freeBytes(&report);
    }
    free_words(&words);
    return past;
}

// Whether given lists every transfer station once, the most arcs first and
// equal counts in table order: the exact list sorted stably by count.
static bool ranked_by_count(const Head *heads, int32_t size, const map_facts *facts, const Bytes *given)
{
    size_t at = 0;
    given_line line;
    int32_t listed = 0, transfers = 0, previous = -1;
    for (int32_t i = 0; i < size; i++)
        transfers += facts->stations[i].arcs > 2;
    while (next_given(given, &at, &line)) {
        int32_t s = station_named(heads, size, line.name, line.length);
        if (s < 0 || facts->stations[s].arcs <= 2)
            return false;
        if (previous >= 0) {
            int64_t before = facts->stations[previous].arcs, now = facts->stations[s].arcs;
            if (now > before || (now == before && s < previous))
                return false;
        }
        previous = s;
        listed++;
    }
    return listed == transfers;
}

// Names the rule of the order, when given lists the right stations in
// another order: true when it does.
static bool order_rule(const Head *heads, int32_t size, const map_facts *facts, const Bytes *given, Finding *finding)
{
    size_t at = 0;
    given_line line;
    for (int32_t i = 0; i < size; i++) {
        if (facts->stations[i].arcs <= 2)
            continue;
        if (!next_given(given, &at, &line))
            return false;
        int32_t stands = station_named(heads, size, line.name, line.length);
        if (stands == i)
            continue;
        // Station i belongs here, and another stands in its place.
        const char *a = name_of(heads[i].name);
        const Value values[] = {held_name(finding, 0, a, std::strlen(a)), held_name(finding, 1, line.name, line.length),
                                numberValue(facts->stations[i].first_line),
                                numberValue(stands >= 0 ? facts->stations[stands].first_line : 0)};
        bool by_count = ranked_by_count(heads, size, facts, given);
        nameRule(finding, by_count ? INTERCHANGE_RULE_BY_COUNT : INTERCHANGE_RULE_ORDER,
                 &interchangeBook.texts[by_count ? INTERCHANGE_WHY_BY_COUNT : INTERCHANGE_WHY_ORDER], values, 4);
        return true;
    }
    return false;
}

// Names the transfer station left out, the first in table order: true
// when one is.
static bool missing_rule(const Head *heads, int32_t size, const map_facts *facts, const Bytes *given, Finding *finding)
{
    for (int32_t i = 0; i < size; i++) {
        if (facts->stations[i].arcs <= 2)
            continue;
        const char *name = name_of(heads[i].name);
        size_t at = 0;
        given_line line;
        bool listed = false;
        while (next_given(given, &at, &line))
            listed = listed || (line.length == std::strlen(name) && std::memcmp(line.name, name, line.length) == 0);
        if (listed)
            continue;
        const station_facts *s = &facts->stations[i];
        const Value values[] = {held_name(finding, 0, name, std::strlen(name)), numberValue(s->arcs),
                                numberValue(s->arcs - s->loops), numberValue(s->loop_line)};
        // Its loops counted once each would leave it two arcs or fewer.
        bool once = s->loops > 0 && s->arcs - s->loops <= 2;
        nameRule(finding, once ? INTERCHANGE_RULE_SELF_LOOP : INTERCHANGE_RULE_MISSING,
                 &interchangeBook.texts[once ? INTERCHANGE_WHY_LOOP_LEFT_OUT : INTERCHANGE_WHY_MISSING], values, 4);
        finding->operation = s->third_arc;
        return true;
    }
    return false;
}

void diagnose_interchange(const Bytes *input, const Bytes * /*expected*/, const Bytes *given, Finding *finding)
{
    map_facts facts;
    Head *heads;
    int32_t size;
    learn_map(input, &facts, &heads, &size);
    if (facts.stop.why != MAP_END_OF_INPUT && read_past(input, given)) {
        const Value line = numberValue(facts.stop.line);
        nameRule(finding, INTERCHANGE_RULE_PAST_END, &interchangeBook.texts[INTERCHANGE_WHY_PAST_END], &line, 1);
        finding->operation = facts.operations;
    } else {
        // Every line must read as a listed station before the rules of
        // the list as a whole are told.
        size_t at = 0;
        given_line line;
        bool named = false;
        while (!named && next_given(given, &at, &line))
            named = line_rule(heads, size, &facts, &line, finding);
        bool whole = at == given->length;
        if (!named && whole && !missing_rule(heads, size, &facts, given, finding))
            order_rule(heads, size, &facts, given, finding);
    }
    release_table(heads, size);
    std::free(facts.stations);
}
