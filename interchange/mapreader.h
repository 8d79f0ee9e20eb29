#ifndef MAPREADER_H
#define MAPREADER_H

#include <cstddef>
#include <cstdint>

#include "blockread.h"

// Bytes asked of read() at a time: a page, as stdio would ask.  Beside the
// table scan a read costs nothing, and a larger block would only add to the
// program's peak memory.  A peek at an item needs far less of it.
constexpr size_t MAPBLOCK = 4096;

// A growing zero-terminated buffer for one item of the map.
struct word_buf {
    char *text;    // the bytes read and a zero byte; null until the first item
    size_t length; // bytes read
    size_t room;   // bytes allocated
};

// Reads the line map from a descriptor in blocks, item by item.
struct map_reader {
    BlockInput in; // in.error: errno of a failed read, 0 when none failed
    char block[MAPBLOCK];
    size_t pos;       // next unread byte of block
    size_t len;       // bytes of block filled
    int64_t base;     // the offset in the input of block[0]
    int64_t line;     // line of the next unread byte: 1 plus the line feeds read
    int64_t itemline; // line on which the last item sought begins
    int64_t itemat;   // offset in the input at which it begins
};

// What reading one item gave.
enum item_result {
    ITEM_READ,       // the item is in the buffer
    ITEM_NONE,       // the input ended (or a read failed) before an item began
    ITEM_NOT_NUMBER, // a distance was sought and the next item is none; nothing of it is read
};

// Starts reading fd, of which nothing has been read yet.
void reader_init(map_reader *r, int fd);

// Skips white space and reads the next word into w.  Taken as a string, as
// names are, it ends at its first zero byte.
item_result read_word(map_reader *r, word_buf *w);

// Skips white space and reads a decimal number into w, as text, and *dist:
// an optional sign, digits with an optional decimal point, and an optional
// exponent.  Reading stops at the first byte that cannot continue it.
item_result read_distance(map_reader *r, word_buf *w, float *dist);

// Copies into bytes, without reading them, at most room of the bytes up to
// the next white space; returns how many it copied.
size_t peek_item(map_reader *r, char *bytes, size_t room);

// Hands back the bytes read ahead of the last item, where the input can
// seek, so that whoever reads on finds them.
void reader_finish(map_reader *r);

// Frees w's text and leaves it empty.
void free_word(word_buf *w);

#endif
