#ifndef INPUT_H
#define INPUT_H

#include <cstddef>
#include <cstdint>

#include "freqlist.h"

// How reading an input into the character frequency list ended.
enum InputEnd {
    INPUT_EOF,       // the end of the stream: every byte is counted
    INPUT_READ_FAIL, // a read failed; errno tells why; the bytes before it are counted
    INPUT_TOO_LONG,  // a byte would have taken position 2^31: counts no longer fit
};

// The input text, kept whole so that it can be written again after the
// list is built.  It grows as needed; bytes is null until the first read.
struct TextBuffer {
    unsigned char *bytes;
    size_t length; // bytes stored
    size_t room;   // bytes allocated
};

// Bytes asked of read() at a time: large enough that system calls cost
// little, small enough to stay in the cache.
constexpr size_t INPUT_BLOCK = 65536;

// Reads fd to its end, a block at a time, counting every byte into *head at
// position *order, which then advances, as insertBytes does, told to watch,
// and appending it to text unless text is null.  *order starts at 0 for a whole input; a caller may start it
// higher to stand for bytes already read.  A regular file too long to count
// is refused before it is read.
InputEnd readInput(int fd, ListNode **head, int32_t *order, TextBuffer *text, const InsertWatch *watch = nullptr);

// Reads fd to its end into the list held by *head, from position 0, and
// into text unless it is null, as readInput does.  A count that no longer
// fits would give a wrong answer: an input longer than 2147483647 bytes
// ends the run with a message.  False after a failed read, whose reason
// is then on standard error; the bytes read before it are counted.
bool readWholeInput(int fd, ListNode **head, TextBuffer *text, const InsertWatch *watch = nullptr);

#endif
