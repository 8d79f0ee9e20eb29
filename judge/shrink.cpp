#include "shrink.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "util.h"

// One way to change the current input, tried as one candidate.
enum change_kind {
    CHANGE_DROP_UNITS, // drop units [a, b)
    CHANGE_DROP_PAIR,  // drop the bytes at a and b, a pair of brackets
    CHANGE_ROUND_PAIR, // make the pair of brackets at a and b round ones
    CHANGE_RENAME,     // every station word equal to word a becomes word b, or the letter c
    CHANGE_SPACE,      // white space [a, b) becomes the byte c, or nothing when c < 0
    CHANGE_DISTANCE,   // the distance word a becomes 1
    CHANGE_MAP,        // every byte a becomes c
    CHANGE_SET,        // the byte at a becomes c
};

struct Change {
    change_kind kind;
    size_t a, b;
    int c;
};

// A word of a line map: its place and its index among the words.
struct Word {
    size_t at, length;
};

// What one shrinking knows of the current input, remade after each change.
struct Shrink {
    Judge *j;
    Found *best; // best->probe.input is the smallest failing input so far
    Failure target;
    size_t spent; // runs spent, as one job at a time would spend them
    size_t *units;
    size_t unitCount; // units[unitCount] is the input's length
    Word *words;
    size_t wordCount;
    Change *changes;
    size_t changeCount, changeRoom;
    size_t from; // candidates before this one are known not to fail alike
    // The hashes of the inputs whose runs did not fail alike: chunks of a
    // repetitive input, dropped at different places, are often the same
    // input, and a round after a change tries many inputs again.
    uint64_t *tried; // open addressing; 0 is a free slot
    size_t triedCount, triedRoom;
};

// A hash of the bytes, never 0 (FNV-1a).
static uint64_t hashBytes(const Bytes *b)
{
    uint64_t h = 0xCBF29CE484222325u ^ b->length;
    for (size_t i = 0; i < b->length; i++) {
        h ^= static_cast<unsigned char>(b->data[i]);
        h *= 0x100000001B3u;
    }
    return h == 0 ? 1 : h;
}

// The slot of hash h in the table: its own, or the free one it would take.
static size_t slotOf(const Shrink *s, uint64_t h)
{
    size_t i = static_cast<size_t>(h) & (s->triedRoom - 1);
    while (s->tried[i] != 0 && s->tried[i] != h)
        i = (i + 1) & (s->triedRoom - 1);
    return i;
}

static bool tried(const Shrink *s, uint64_t h)
{
    return s->triedRoom > 0 && s->tried[slotOf(s, h)] == h;
}

static void rememberTried(Shrink *s, uint64_t h)
{
    if (2 * (s->triedCount + 1) > s->triedRoom) {
        uint64_t *old = s->tried;
        size_t oldRoom = s->triedRoom;
        s->triedRoom = oldRoom == 0 ? 1024 : 2 * oldRoom;
        s->tried = static_cast<uint64_t *>(emalloc(s->triedRoom * sizeof(uint64_t)));
        std::memset(s->tried, 0, s->triedRoom * sizeof(uint64_t));
        for (size_t i = 0; i < oldRoom; i++) {
            if (old[i] != 0)
                s->tried[slotOf(s, old[i])] = old[i];
        }
        std::free(old);
    }
    size_t i = slotOf(s, h);
    if (s->tried[i] == 0) {
        s->tried[i] = h;
        s->triedCount++;
    }
}

static const Bytes *current(const Shrink *s)
{
    return &s->best->probe.input;
}

size_t shrinkUnits(judged_program program, const Bytes *input, size_t *starts, size_t room)
{
    size_t count = 0;
    if (program != JUDGED_INTERCHANGE) {
        for (size_t i = 0; i < input->length; i++) {
            if (count < room)
                starts[count] = i;
            count++;
        }
        return count;
    }
    // A record is the white space before it and its three words; what
    // follows the last whole record is a unit of its own.
    size_t words = 0, start = 0;
    const char *d = input->data;
    for (size_t i = 0; i < input->length;) {
        while (i < input->length && isWhite(static_cast<unsigned char>(d[i])))
            i++;
        if (i == input->length)
            break;
        while (i < input->length && !isWhite(static_cast<unsigned char>(d[i])))
            i++;
        if (++words % 3 == 0) {
            if (count < room)
                starts[count] = start;
            count++;
            start = i;
        }
    }
    if (start < input->length) {
        if (count < room)
            starts[count] = start;
        count++;
    }
    return count;
}

// Finds the words of the current input.
static void findWords(Shrink *s)
{
    const Bytes *in = current(s);
    s->wordCount = 0;
    std::free(s->words);
    s->words = static_cast<Word *>(emalloc((in->length / 2 + 1) * sizeof(Word)));
    for (size_t i = 0; i < in->length;) {
        if (isWhite(static_cast<unsigned char>(in->data[i]))) {
            i++;
            continue;
        }
        size_t at = i;
        while (i < in->length && !isWhite(static_cast<unsigned char>(in->data[i])))
            i++;
        s->words[s->wordCount++] = {.at = at, .length = i - at};
    }
}

static bool sameWord(const Bytes *in, const Word *a, const Word *b)
{
    return a->length == b->length && std::memcmp(in->data + a->at, in->data + b->at, a->length) == 0;
}

// True when word w names a station: the first or second of its record.
static bool isStation(size_t w)
{
    return w % 3 != 2;
}

static void addChange(Shrink *s, change_kind kind, size_t a, size_t b, int c)
{
    if (s->changeCount == s->changeRoom) {
        s->changeRoom = s->changeRoom == 0 ? 64 : 2 * s->changeRoom;
        s->changes = static_cast<Change *>(erealloc(s->changes, s->changeRoom * sizeof(Change)));
    }
    s->changes[s->changeCount++] = {.kind = kind, .a = a, .b = b, .c = c};
}

// --- The passes: each lists its candidate changes of the current input --

// Drops of size units at a time, at each place in turn.
static void listDrops(Shrink *s, size_t size)
{
    const Bytes *in = current(s);
    std::free(s->units);
    s->units = static_cast<size_t *>(emalloc((in->length + 1) * sizeof(size_t)));
    s->unitCount = shrinkUnits(s->j->program, in, s->units, in->length + 1);
    s->units[s->unitCount] = in->length;
    for (size_t u = 0; u < s->unitCount; u += size)
        addChange(s, CHANGE_DROP_UNITS, u, u + size < s->unitCount ? u + size : s->unitCount, 0);
}

// The pairs of brackets of a word, matched by nesting whatever their kind:
// dropping one keeps the others matched; making one round keeps it a pair.
static void listPairs(Shrink *s)
{
    const Bytes *in = current(s);
    size_t *open = static_cast<size_t *>(emalloc((in->length + 1) * sizeof(size_t)));
    size_t depth = 0;
    size_t mark = s->changeCount;
    for (size_t i = 0; i < in->length; i++) {
        char b = in->data[i];
        if (b == '(' || b == '[' || b == '{') {
            open[depth++] = i;
        } else if ((b == ')' || b == ']' || b == '}') && depth > 0) {
            size_t o = open[--depth];
            addChange(s, CHANGE_DROP_PAIR, o, i, 0);
        }
    }
    size_t pairs = s->changeCount;
    for (size_t k = mark; k < pairs; k++) {
        const Change *p = &s->changes[k];
        if (in->data[p->a] != '(' || in->data[p->b] != ')')
            addChange(s, CHANGE_ROUND_PAIR, p->a, p->b, 0);
    }
    std::free(open);
}

// A letter no word of the input is, or -1.
static int freeLetter(const Shrink *s)
{
    const Bytes *in = current(s);
    for (int c = 'A'; c <= 'z'; c++) {
        if (c > 'Z' && c < 'a')
            continue;
        bool used = false;
        for (size_t w = 0; w < s->wordCount && !used; w++)
            used = s->words[w].length == 1 && in->data[s->words[w].at] == c;
        if (!used)
            return c;
    }
    return -1;
}

// Each station name longer than a byte renamed to a free letter, and each
// renamed to each shorter name already there.
static void listRenames(Shrink *s)
{
    const Bytes *in = current(s);
    findWords(s);
    int letter = freeLetter(s);
    for (size_t w = 0; w < s->wordCount; w++) {
        const Word *x = &s->words[w];
        bool first = isStation(w);
        for (size_t v = 0; v < w && first; v++)
            first = !(isStation(v) && sameWord(in, &s->words[v], x));
        if (!first || (x->length == 4 && std::memcmp(in->data + x->at, "END!", 4) == 0))
            continue;
        if (x->length > 1 && letter >= 0)
            addChange(s, CHANGE_RENAME, w, SIZE_MAX, letter);
        for (size_t v = 0; v < w; v++) {
            const Word *y = &s->words[v];
            if (isStation(v) && y->length < x->length &&
                !(y->length == 4 && std::memcmp(in->data + y->at, "END!", 4) == 0))
                addChange(s, CHANGE_RENAME, w, v, 0);
        }
    }
}

// Each run of white space made one byte (its last, or a space), and that
// at either end of the input dropped.
static void listSpaces(Shrink *s)
{
    const Bytes *in = current(s);
    for (size_t i = 0; i < in->length;) {
        if (!isWhite(static_cast<unsigned char>(in->data[i]))) {
            i++;
            continue;
        }
        size_t at = i;
        while (i < in->length && isWhite(static_cast<unsigned char>(in->data[i])))
            i++;
        if (at == 0 || i == in->length)
            addChange(s, CHANGE_SPACE, at, i, -1);
        else if (i - at > 1)
            addChange(s, CHANGE_SPACE, at, i, static_cast<unsigned char>(in->data[i - 1]));
        else if (in->data[at] != ' ' && in->data[at] != '\n')
            addChange(s, CHANGE_SPACE, at, i, ' ');
    }
}

static void listDistances(Shrink *s)
{
    const Bytes *in = current(s);
    findWords(s);
    for (size_t w = 2; w < s->wordCount; w += 3) {
        if (s->words[w].length != 1 || in->data[s->words[w].at] != '1')
            addChange(s, CHANGE_DISTANCE, w, 0, 0);
    }
}

// How simple a byte is to read: letters, then digits, then other
// printable ASCII, then the space, the line feed and other white space,
// then the other control bytes, then those past ASCII.  Lower is simpler.
static int simplicity(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return b - 'a';
    if (b >= 'A' && b <= 'Z')
        return 26 + b - 'A';
    if (b >= '0' && b <= '9')
        return 52 + b - '0';
    if (b > ' ' && b < 0x7F)
        return 62 + b;
    if (b == ' ')
        return 200;
    if (b == '\n')
        return 201;
    if (isWhite(b))
        return 202 + b;
    return 300 + b;
}

// Where the exercise reads words, white space stays white space and a
// word's byte stays a word's.
static bool mayReplace(judged_program program, unsigned char from, unsigned char to)
{
    if (simplicity(to) >= simplicity(from))
        return false;
    bool words = program == JUDGED_BALANCE || program == JUDGED_INTERCHANGE;
    return !words || isWhite(from) == isWhite(to);
}

// Replacements of a byte value everywhere, then of single bytes, by a
// simpler byte already present; only for small inputs of few values.
static void listReplacements(Shrink *s)
{
    const Bytes *in = current(s);
    bool present[256] = {};
    int values = 0;
    for (size_t i = 0; i < in->length; i++) {
        auto b = static_cast<unsigned char>(in->data[i]);
        values += present[b] ? 0 : 1;
        present[b] = true;
    }
    if (values > 32 || in->length > 4096)
        return;
    for (int v = 0; v < 256; v++) {
        for (int c = 0; c < 256 && present[v]; c++) {
            if (present[c] && mayReplace(s->j->program, static_cast<unsigned char>(v), static_cast<unsigned char>(c)))
                addChange(s, CHANGE_MAP, static_cast<size_t>(v), 0, c);
        }
    }
    if (in->length > 64)
        return;
    for (size_t i = 0; i < in->length; i++) {
        auto b = static_cast<unsigned char>(in->data[i]);
        for (int c = 0; c < 256; c++) {
            if (present[c] && mayReplace(s->j->program, b, static_cast<unsigned char>(c)))
                addChange(s, CHANGE_SET, i, 0, c);
        }
    }
}

// --- Making a candidate ------------------------------------------------

// Writes the current input with its station words equal to word x renamed.
static void rename(const Shrink *s, const Change *c, Bytes *out)
{
    const Bytes *in = current(s);
    const Word *x = &s->words[c->a];
    size_t copied = 0;
    for (size_t w = 0; w < s->wordCount; w++) {
        const Word *word = &s->words[w];
        if (!isStation(w) || !sameWord(in, word, x))
            continue;
        addBytes(out, in->data + copied, word->at - copied);
        if (c->b == SIZE_MAX)
            addByte(out, static_cast<char>(c->c));
        else
            addBytes(out, in->data + s->words[c->b].at, s->words[c->b].length);
        copied = word->at + word->length;
    }
    addBytes(out, in->data + copied, in->length - copied);
}

static void applyChange(const Shrink *s, const Change *c, Bytes *out)
{
    const Bytes *in = current(s);
    clearBytes(out);
    switch (c->kind) {
    case CHANGE_DROP_UNITS:
        addBytes(out, in->data, s->units[c->a]);
        addBytes(out, in->data + s->units[c->b], in->length - s->units[c->b]);
        break;
    case CHANGE_DROP_PAIR:
        addBytes(out, in->data, c->a);
        addBytes(out, in->data + c->a + 1, c->b - c->a - 1);
        addBytes(out, in->data + c->b + 1, in->length - c->b - 1);
        break;
    case CHANGE_ROUND_PAIR:
        addBytes(out, in->data, in->length);
        out->data[c->a] = '(';
        out->data[c->b] = ')';
        break;
    case CHANGE_RENAME:
        rename(s, c, out);
        break;
    case CHANGE_SPACE:
        addBytes(out, in->data, c->a);
        if (c->c >= 0)
            addByte(out, static_cast<char>(c->c));
        addBytes(out, in->data + c->b, in->length - c->b);
        break;
    case CHANGE_DISTANCE: {
        const Word *w = &s->words[c->a];
        addBytes(out, in->data, w->at);
        addByte(out, '1');
        addBytes(out, in->data + w->at + w->length, in->length - w->at - w->length);
        break;
    }
    case CHANGE_MAP:
        addBytes(out, in->data, in->length);
        for (size_t i = 0; i < out->length; i++) {
            if (static_cast<unsigned char>(out->data[i]) == c->a)
                out->data[i] = static_cast<char>(c->c);
        }
        break;
    case CHANGE_SET:
        addBytes(out, in->data, in->length);
        out->data[c->a] = static_cast<char>(c->c);
        break;
    }
}

static int makeCandidate(void *context, size_t k, Probe *probe)
{
    auto *s = static_cast<Shrink *>(context);
    if (s->from + k >= s->changeCount || s->spent + k >= SHRINK_RUNS)
        return PROBE_NONE;
    applyChange(s, &s->changes[s->from + k], &probe->input);
    if (tried(s, hashBytes(&probe->input)))
        return PROBE_KNOWN;
    return answerProbe(s->j->program, probe) ? PROBE_MADE : PROBE_TROUBLE;
}

static void rememberUnwanted(void *context, const Probe *probe)
{
    rememberTried(static_cast<Shrink *>(context), hashBytes(&probe->input));
}

static bool failsAsTarget(void *context, const Failure *failure)
{
    const auto *s = static_cast<const Shrink *>(context);
    return failsAlike(&s->target, failure);
}

// The passes, in the order each round makes them.
enum pass_kind { PASS_DROP, PASS_PAIRS, PASS_RENAME, PASS_SPACE, PASS_DISTANCE, PASS_REPLACE };

static void listChanges(Shrink *s, pass_kind pass, size_t size)
{
    s->changeCount = 0;
    switch (pass) {
    case PASS_DROP:
        listDrops(s, size);
        break;
    case PASS_PAIRS:
        listPairs(s);
        break;
    case PASS_RENAME:
        listRenames(s);
        break;
    case PASS_SPACE:
        listSpaces(s);
        break;
    case PASS_DISTANCE:
        listDistances(s);
        break;
    case PASS_REPLACE:
        listReplacements(s);
        break;
    }
}

// Tries the changes of one pass in order, taking the first that still
// fails alike and going on from it, until none does.  *changed tells
// whether one was taken.
static search_end runPass(Shrink *s, pass_kind pass, size_t size, bool *changed)
{
    s->from = 0;
    for (;;) {
        listChanges(s, pass, size);
        if (s->from >= s->changeCount || s->spent >= SHRINK_RUNS)
            return SEARCH_FOUND;
        const ProbeSource source = {
            .make = makeCandidate, .wanted = failsAsTarget, .unwanted = rememberUnwanted, .context = s};
        size_t before = s->from;
        Found found = {.index = 0,
                       .probe = {.input = {nullptr, 0, 0}, .expected = {nullptr, 0, 0}},
                       .outcome = {},
                       .failure = {.kind = FAIL_NONE, .detail = 0}};
        search_end end = firstWanted(s->j, &source, &found);
        if (end == SEARCH_NONE) {
            size_t left = s->changeCount - before;
            s->spent += left < SHRINK_RUNS - s->spent ? left : SHRINK_RUNS - s->spent;
            releaseFound(&found);
            return SEARCH_FOUND;
        }
        if (end != SEARCH_FOUND) {
            releaseFound(&found);
            return end;
        }
        s->spent += found.index + 1;
        s->from = before + found.index;
        Found old = *s->best;
        *s->best = found;
        s->best->index = old.index;
        releaseFound(&old);
        *changed = true;
    }
}

// One round of every pass of the program; *changed tells whether any
// change was taken.
static search_end runRound(Shrink *s, bool *changed)
{
    *changed = false;
    // Halves first, then smaller chunks, down to one unit.
    for (size_t size = (shrinkUnits(s->j->program, current(s), nullptr, 0) + 1) / 2; size >= 1;
         size = size == 1 ? 0 : (size + 1) / 2) {
        search_end end = runPass(s, PASS_DROP, size, changed);
        if (end != SEARCH_FOUND)
            return end;
    }
    static const pass_kind balancePasses[] = {PASS_PAIRS, PASS_REPLACE};
    static const pass_kind mapPasses[] = {PASS_RENAME, PASS_SPACE, PASS_DISTANCE, PASS_REPLACE};
    static const pass_kind textPasses[] = {PASS_REPLACE};
    const pass_kind *passes = textPasses;
    size_t count = 1;
    if (s->j->program == JUDGED_BALANCE) {
        passes = balancePasses;
        count = 2;
    } else if (s->j->program == JUDGED_INTERCHANGE) {
        passes = mapPasses;
        count = 4;
    }
    for (size_t i = 0; i < count; i++) {
        search_end end = runPass(s, passes[i], 0, changed);
        if (end != SEARCH_FOUND)
            return end;
    }
    return SEARCH_FOUND;
}

search_end shrinkFailure(Judge *j, Found *found)
{
    Shrink s = {.j = j,
                .best = found,
                .target = found->failure,
                .spent = 0,
                .units = nullptr,
                .unitCount = 0,
                .words = nullptr,
                .wordCount = 0,
                .changes = nullptr,
                .changeCount = 0,
                .changeRoom = 0,
                .from = 0,
                .tried = nullptr,
                .triedCount = 0,
                .triedRoom = 0};
    search_end end = SEARCH_FOUND;
    bool changed = true;
    while (changed && end == SEARCH_FOUND && s.spent < SHRINK_RUNS)
        end = runRound(&s, &changed);
    std::free(s.units);
    std::free(s.words);
    std::free(s.changes);
    std::free(s.tried);
    return end;
}
