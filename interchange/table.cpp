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

// The index of the entry whose field equals key, or size.  One branch
// decides for four entries: the loop then does less per entry than with a
// branch for each, and ran a quarter faster on a 2 000-station map.  The
// group that holds the match is gone through again, in order, to find it.
static int32_t find_short(const Head *heads, int32_t size, const char *key)
{
    const field_key k = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(key)), back_of(key)};
    const Head *entry = heads, *end = heads + size;
    for (; end - entry >= 4; entry += 4) {
        if (((equal_bit(entry, &k) | equal_bit(entry + 1, &k) | equal_bit(entry + 2, &k) | equal_bit(entry + 3, &k)) &
             0x10000) != 0)
            break;
    }
    while (entry != end && (equal_bit(entry, &k) & 0x10000) == 0)
        entry++;
    return static_cast<int32_t>(entry - heads);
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

// The index of the entry whose field equals key, or size.
static int32_t find_short(const Head *heads, int32_t size, const char *key)
{
    field_words k = words_of(key);
    const Head *entry = heads, *end = heads + size;
    for (; entry != end; entry++) {
        field_words e = words_of(entry->name);
        // One test for the three words: names alike in their first bytes,
        // as in a map's, would mislead a branch for each.
        if (((e.a ^ k.a) | (e.b ^ k.b) | (e.c ^ k.c)) == 0)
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

Head *find_or_create_head(Head **heads, int32_t *size, const char *name)
{
    size_t length = std::strlen(name);
    char key[NAMEFIELD] = {};
    if (length <= NAMEMAX)
        std::memcpy(key, name, length + 1);
    int32_t found = length <= NAMEMAX ? find_short(*heads, *size, key) : find_long(*heads, *size, name);
    if (found < *size)
        return &(*heads)[found];
    // Entries are counted in 32 bits: a table that full has run out of room.
    if (*size == INT32_MAX)
        enomem();
    if (int64_t room = grown_room(*size); room != 0)
        *heads = static_cast<Head *>(erealloc(*heads, static_cast<size_t>(room) * sizeof(Head)));
    Head *entry = &(*heads)[*size];
    set_name(entry->name, name, length);
    entry->add = nullptr;
    (*size)++;
    return entry;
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
    for (int32_t i = 0; i < size; i++) {
        int64_t count = count_arcs(&heads[i]);
        if (count > 2)
            std::fprintf(out, "%s %" PRId64 "\n", name_of(heads[i].name), count);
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
