#ifndef LINEMAP_H
#define LINEMAP_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "mapreader.h"
#include "table.h"
#include "words.h"

// One record of the map being read: its two words and its distance, as
// numbers and as written, where each begins, and its rank.
struct map_record {
    word_buf station1, station2, number;
    float dist;
    int64_t count; // records accepted before it, plus 1
    int64_t line;  // the line on which it begins
    int64_t at[3]; // the offset in the input of each of its items
    int64_t end;   // the offset after its last item read
};

// Why reading the map stopped.
enum map_end {
    MAP_END_OF_INPUT, // the end of input
    MAP_TERMINATED,   // a record with the terminating word
    MAP_NOT_DISTANCE, // a record's third item is no number: the map ends before it
    MAP_CUT_SHORT,    // the input ended inside a record, or a read failed (see the reader)
};

struct map_stop {
    map_end why;
    int64_t line; // the line of the distance that is no number, of the first item of the cut record,
                  // or of the terminating word
};

// Reads records from r into the table until the map ends: at the end of
// input, at a record that cannot be read whole, or at a record whose first
// or second word is "END!".  Each record makes four calls, in order: the
// lookup of its first station, the arc to its second, the lookup of its
// second station and the arc to its first.  After MAP_NOT_DISTANCE the
// item that is no number is the next unread one.
map_stop read_map(map_reader *r, Head **heads, int32_t *size, const map_watch *watch = nullptr);

// Writes "name count" for each station with more than two arcs, in table
// order.
void print_transfer_stations(const Head *heads, int32_t size, FILE *out, const map_watch *watch = nullptr);

// A run of interchange: reads the line map from in, writes the transfer
// stations to out, after a warning in *warnings (unless it is null) on
// standard error when a record cut the map short, and frees the table.
// False when a read failed, after the report of what was read before it;
// the reason is then on standard error.
bool interchange(int in, FILE *out, const map_watch *watch, const Language *warnings);

// Writes into shown, as a message shows it, the item that is no distance
// and ended the map read by r.
void show_not_distance(map_reader *r, char shown[SHOWN_ROOM]);

#endif
