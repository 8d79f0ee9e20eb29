#include "table.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "namesummary.h"
#include "util.h"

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

// The table's prints (namesummary.h): one for each entry, in a block of
// their own, whose address the table keeps just past its room, which
// follows from its size: the smallest multiple of 10 not below it.  A
// table of no entries has no prints and no such address: its owner made it.
static uint16_t **prints_of(Head *heads, int32_t size)
{
    return reinterpret_cast<uint16_t **>(heads + (int64_t{size} + 9) / 10 * 10);
}

// The prints of size entries, size > 0, have room for 64 entries, or for
// the smallest power of two times that not below size, and PRINT_SLACK
// more: they grow by doubling, not by 10 as the table does.
static int64_t print_room(int32_t size)
{
    int64_t room = 64;
    while (room < size)
        room *= 2;
    return room;
}

// Adds an entry named name, of length bytes, at index *size and returns
// that index; the table may move.
static int32_t add_entry(Head **heads, int32_t *size, const char *name, size_t length, const map_watch *watch)
{
    // Entries are counted in 32 bits: a table that full has run out of room.
    if (*size == INT32_MAX)
        enomem();
    int32_t index = *size;
    uint16_t *prints = index == 0 ? nullptr : *prints_of(*heads, index);
    if (int64_t room = grown_room(index); room != 0) {
        *heads = static_cast<Head *>(erealloc(*heads, static_cast<size_t>(room) * sizeof(Head) + sizeof prints));
        tell(watch, {.event = MAP_GROW, .heads = *heads, .size = index, .name = name, .room = room});
    }
    if (index == 0 || print_room(index) == index) {
        // The prints past the entries are zero, as the scan reads them.
        auto room = static_cast<size_t>(print_room(index + 1) + PRINT_SLACK);
        prints = static_cast<uint16_t *>(erealloc(prints, room * sizeof *prints));
        std::memset(prints + index, 0, (room - static_cast<size_t>(index)) * sizeof *prints);
    }
    *prints_of(*heads, index + 1) = prints;
    Head *entry = &(*heads)[index];
    set_name(entry->name, name, length);
    entry->add = nullptr;
    prints[index] = name_print(entry->name);
    return (*size)++;
}

Head *find_or_create_head(Head **heads, int32_t *size, const char *name, const map_watch *watch)
{
    size_t length = std::strlen(name);
    int32_t found;
    if (*size == 0) {
        found = 0;
    } else if (length <= NAMEMAX) {
        // The name zero-padded, as its field would hold it.
        char key[NAMEFIELD] = {};
        std::memcpy(key, name, length + 1);
        found = scan_prints(*heads, *size, *prints_of(*heads, *size), name_print(key), key);
    } else {
        found = find_long(*heads, *size, name);
    }
    bool added = found == *size;
    if (added)
        found = add_entry(heads, size, name, length, watch);
    tell(watch, {.event = MAP_LOOKUP, .heads = *heads, .size = *size, .index = found, .added = added, .name = name});
    return &(*heads)[found];
}

void add_arc(Head *head, const char *name, float dist, const map_watch *watch)
{
    auto *new_arc = static_cast<arc *>(emalloc(sizeof(arc)));
    set_name(new_arc->name1, name, std::strlen(name));
    new_arc->dist = dist;
    new_arc->next = head->add;
    head->add = new_arc;
    tell(watch, {.event = MAP_ARC, .name = name, .head = head});
}

int64_t count_arcs(const Head *entry)
{
    int64_t count = 0;
    for (const arc *a = entry->add; a != nullptr; a = a->next)
        count++;
    return count;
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
    if (size > 0)
        std::free(*prints_of(heads, size));
    std::free(heads);
}
