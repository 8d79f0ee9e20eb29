#include "table.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "util.h"

#if defined(__SSE2__) && !defined(TABLE_WORDWISE_SCAN)
#include <emmintrin.h>
#endif

static_assert(sizeof(arc) <= 32 && sizeof(Head) <= 32, "records no larger than with a plain 20-byte name");
static_assert(sizeof(char *) < NAMEFIELD, "a long name's address fits before the mark");

int64_t grown_room(int32_t size)
{
    return size % 10 == 0 ? int64_t{size} + 10 : 0;
}

bool is_long(const char *field)
{
    return field[NAMEFIELD - 1] == LONGNAME;
}

const char *name_of(const char *field)
{
    if (!is_long(field))
        return field;
    const char *text;
    std::memcpy(&text, field, sizeof text);
    return text;
}

// Fills field with name, of length bytes: zero-padded in the field, or a
// heap copy's address and the mark.
static void set_name(char *field, const char *name, size_t length)
{
    std::memset(field, 0, NAMEFIELD);
    if (length <= NAMEMAX) {
        std::memcpy(field, name, length);
        return;
    }
    auto *text = static_cast<char *>(emalloc(length + 1));
    std::memcpy(text, name, length + 1);
    std::memcpy(field, &text, sizeof text);
    field[NAMEFIELD - 1] = LONGNAME;
}

static void free_name(char *field)
{
    if (is_long(field))
        std::free(const_cast<char *>(name_of(field)));
}

#if defined(__SSE2__) && !defined(TABLE_WORDWISE_SCAN)

// A key laid out for the compare of a field: its first 16 bytes, and its
// last 4 in the low lane.
struct field_key {
    __m128i front, back;
};

static __m128i back_of(const char *field)
{
    uint32_t last;
    std::memcpy(&last, field + 16, sizeof last);
    return _mm_cvtsi32_si128(static_cast<int>(last));
}

// Bit 16 set when entry's field equals the key, clear otherwise.
static unsigned equal_bit(const Head *entry, const field_key *k)
{
    __m128i front = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(entry->name)), k->front);
    __m128i back = _mm_cmpeq_epi32(back_of(entry->name), k->back);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(front, back))) + 1;
}

// True when the first 16 bytes of one of the four entries from entry equal
// those of key1, or of key2 unless it is null.
static bool front_in_four(const Head *entry, const field_key *k1, const field_key *k2)
{
    unsigned equal = 0;
    for (int j = 0; j < 4; j++) {
        __m128i field = _mm_loadu_si128(reinterpret_cast<const __m128i *>(entry[j].name));
        __m128i bytes = _mm_cmpeq_epi8(field, k1->front);
        // Each byte equal to that of either key: a field that mixes the two
        // keys passes too, and is told apart when checked whole.
        if (k2 != nullptr)
            bytes = _mm_or_si128(bytes, _mm_cmpeq_epi8(field, k2->front));
        equal |= static_cast<unsigned>(_mm_movemask_epi8(bytes)) + 1;
    }
    return (equal & 0x10000) != 0;
}

// Bit 16 set when entry's field equals key1, or key2 unless it is null.
static unsigned either_bit(const Head *entry, const field_key *k1, const field_key *k2)
{
    return equal_bit(entry, k1) | (k2 != nullptr ? equal_bit(entry, k2) : 0);
}

// The index of the first entry from index from whose field equals key1 or
// key2 (null: key1 alone), or size.  The scan compares the first 16 bytes of
// four entries with the keys and takes one branch for them: names differ
// there far more often than in their last 4.  A group whose first bytes
// match is gone through again, entry by entry and whole, and the scan goes
// on past it when none matches whole.
static int32_t find_short(const Head *heads, int32_t from, int32_t size, const char *key1, const char *key2)
{
    const field_key k1 = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(key1)), back_of(key1)};
    field_key k2 = k1;
    if (key2 != nullptr)
        k2 = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(key2)), back_of(key2)};
    const field_key *second = key2 != nullptr ? &k2 : nullptr;
    const Head *entry = heads + from, *end = heads + size;
    for (;;) {
        // Two loops, so that the scan for one key compares with it alone.
        if (second != nullptr) {
            while (end - entry >= 4 && !front_in_four(entry, &k1, &k2))
                entry += 4;
        } else {
            while (end - entry >= 4 && !front_in_four(entry, &k1, nullptr))
                entry += 4;
        }
        const Head *group_end = end - entry >= 4 ? entry + 4 : end;
        for (; entry != group_end; entry++) {
            if ((either_bit(entry, &k1, second) & 0x10000) != 0)
                return static_cast<int32_t>(entry - heads);
        }
        if (entry == end)
            return size;
    }
}

#else

// The words of a name field, which the scan compares.
struct field_words {
    uint64_t a, b;
    uint32_t c;
};

static field_words words_of(const char *field)
{
    field_words w;
    std::memcpy(&w.a, field, 8);
    std::memcpy(&w.b, field + 8, 8);
    std::memcpy(&w.c, field + 16, 4);
    return w;
}

// The index of the first entry from index from whose field equals key1 or
// key2 (null: key1 alone), or size.
static int32_t find_short(const Head *heads, int32_t from, int32_t size, const char *key1, const char *key2)
{
    field_words k1 = words_of(key1), k2 = words_of(key2 != nullptr ? key2 : key1);
    const Head *entry = heads + from, *end = heads + size;
    for (; entry != end; entry++) {
        field_words e = words_of(entry->name);
        // One test for the three words: names alike in their first bytes,
        // as in a map's, would mislead a branch for each.
        if ((((e.a ^ k1.a) | (e.b ^ k1.b) | (e.c ^ k1.c)) == 0) || (((e.a ^ k2.a) | (e.b ^ k2.b) | (e.c ^ k2.c)) == 0))
            break;
    }
    return static_cast<int32_t>(entry - heads);
}

#endif

// The index of the entry named name, a long one, or size: only long names
// are compared with it, and in full.
static int32_t find_long(const Head *heads, int32_t size, const char *name)
{
    for (int32_t i = 0; i < size; i++) {
        if (is_long(heads[i].name) && std::strcmp(name_of(heads[i].name), name) == 0)
            return i;
    }
    return size;
}

// Adds an entry named name, of length bytes, at index *size and returns
// that index; the table may move.
static int32_t add_entry(Head **heads, int32_t *size, const char *name, size_t length)
{
    // Entries are counted in 32 bits: a table that full has run out of room.
    if (*size == INT32_MAX)
        enomem();
    if (int64_t room = grown_room(*size); room != 0)
        *heads = static_cast<Head *>(erealloc(*heads, static_cast<size_t>(room) * sizeof(Head)));
    Head *entry = &(*heads)[*size];
    set_name(entry->name, name, length);
    entry->add = nullptr;
    return (*size)++;
}

// Fills key with name, of length bytes at most NAMEMAX, zero-padded as in a field.
static void make_key(char key[NAMEFIELD], const char *name, size_t length)
{
    std::memset(key, 0, NAMEFIELD);
    std::memcpy(key, name, length);
}

Head *find_or_create_head(Head **heads, int32_t *size, const char *name)
{
    size_t length = std::strlen(name);
    char key[NAMEFIELD];
    if (length <= NAMEMAX)
        make_key(key, name, length);
    int32_t found = length <= NAMEMAX ? find_short(*heads, 0, *size, key, nullptr) : find_long(*heads, *size, name);
    if (found == *size)
        found = add_entry(heads, size, name, length);
    return &(*heads)[found];
}

void find_or_create_pair(Head **heads, int32_t *size, const char *name1, const char *name2, int32_t *index1,
                         int32_t *index2)
{
    size_t length1 = std::strlen(name1), length2 = std::strlen(name2);
    if (length1 > NAMEMAX || length2 > NAMEMAX) {
        *index1 = static_cast<int32_t>(find_or_create_head(heads, size, name1) - *heads);
        *index2 = static_cast<int32_t>(find_or_create_head(heads, size, name2) - *heads);
        return;
    }
    char key1[NAMEFIELD], key2[NAMEFIELD];
    make_key(key1, name1, length1);
    make_key(key2, name2, length2);
    bool same = std::memcmp(key1, key2, NAMEFIELD) == 0;
    // One scan to the first entry that holds either name; the other name
    // can only stand after it.
    int32_t n = *size, found1 = n, found2 = n;
    int32_t first = find_short(*heads, 0, n, key1, key2);
    if (first < n) {
        bool is1 = std::memcmp((*heads)[first].name, key1, NAMEFIELD) == 0;
        found1 = is1 ? first : find_short(*heads, first + 1, n, key1, nullptr);
        found2 = !is1 || same ? first : find_short(*heads, first + 1, n, key2, nullptr);
    }
    *index1 = found1 < n ? found1 : add_entry(heads, size, name1, length1);
    // A second name new to the table may be the first one, just added.
    if (found2 < n)
        *index2 = found2;
    else
        *index2 = same ? *index1 : add_entry(heads, size, name2, length2);
}

void add_arc(Head *head, const char *name, float dist)
{
    auto *new_arc = static_cast<arc *>(emalloc(sizeof(arc)));
    set_name(new_arc->name1, name, std::strlen(name));
    new_arc->dist = dist;
    new_arc->next = head->add;
    head->add = new_arc;
}

int64_t count_arcs(const Head *entry)
{
    int64_t count = 0;
    for (const arc *a = entry->add; a != nullptr; a = a->next)
        count++;
    return count;
}

void print_transfer_stations(const Head *heads, int32_t size, FILE *out)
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
}

void release_table(Head *heads, int32_t size)
{
    for (int32_t i = 0; i < size; i++) {
        arc *a = heads[i].add;
        while (a != nullptr) {
            arc *next = a->next;
            free_name(a->name1);
            std::free(a);
            a = next;
        }
        free_name(heads[i].name);
    }
    std::free(heads);
}
