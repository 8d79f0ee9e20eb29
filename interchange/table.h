#ifndef TABLE_H
#define TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "watch.h"

// A name field: a station name of up to NAMEMAX bytes is kept in it,
// zero-padded to its end, so that two such names are equal exactly when
// their fields are, compared as wholes with no search for either name's end
// (namescan.cpp).  A longer name is kept
// whole on the heap: its address stands in the first bytes of the field and
// LONGNAME in the last, which a name kept in the field always leaves zero.
constexpr size_t NAMEFIELD = 20;
constexpr size_t NAMEMAX = NAMEFIELD - 1;
constexpr char LONGNAME = 1;

// One neighbour of a station, across one segment.
struct arc {
    char name1[NAMEFIELD];
    float dist;
    arc *next;
};

// One station of the table and its arcs, the newest first.
struct Head {
    char name[NAMEFIELD];
    arc *add;
};

// What the table's functions, the reading of the map and the report did,
// told as it happens.
enum map_event {
    MAP_GROW,   // find_or_create_head resized the table to room, before adding an entry
    MAP_LOOKUP, // find_or_create_head found or added the entry at index, named name
    MAP_ARC,    // add_arc put new_arc, to name, at the front of head's list
    MAP_RECORD, // the map's reader read a whole record, before its four calls
    MAP_END,    // the map ended
    MAP_REPORT, // print_transfer_stations wrote the report
};

struct map_record;
struct map_stop;
struct map_reader;

struct map_seen {
    map_event event = MAP_LOOKUP;
    const Head *heads = nullptr; // the table, where it is now
    int32_t size = 0;            // its entries
    int32_t index = 0;
    bool added = false;
    const char *name = nullptr;
    int64_t room = 0;
    const Head *head = nullptr;
    const map_record *record = nullptr; // the record, for MAP_RECORD and MAP_END
    const map_stop *stop = nullptr;     // why the map ended
    map_reader *reader = nullptr;       // what reads it, for a look at what ended it
};

using map_watch = Watcher<map_seen>;

// The room the table needs before an entry is added at index size: size
// plus 10 when size is a multiple of 10, else 0 (the room is there).
int64_t grown_room(int32_t size);

// The name held in field, wherever it is kept.
const char *name_of(const char *field);

// True when field holds the address of a long name.
bool is_long(const char *field);

// Returns the entry named name from heads[0..*size), adding it when absent,
// which may move the table (*heads).
Head *find_or_create_head(Head **heads, int32_t *size, const char *name, const map_watch *watch = nullptr);

// Puts an arc to name at the front of head's list.
void add_arc(Head *head, const char *name, float dist, const map_watch *watch = nullptr);

// The number of arcs in entry's list.
int64_t count_arcs(const Head *entry);

// Frees every arc and long name of heads[0..size), then the table.
void release_table(Head *heads, int32_t size);

#endif
