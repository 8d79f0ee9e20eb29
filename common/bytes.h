#ifndef BYTES_H
#define BYTES_H

#include <cstddef>

// A growing run of bytes: inputs, answers and outputs.  data is null until
// the first byte; the memory comes from emalloc.
struct Bytes {
    char *data;
    size_t length;
    size_t room;
};

// Appends n bytes of s.
void addBytes(Bytes *b, const char *s, size_t n);

// Appends one byte.
void addByte(Bytes *b, char c);

// Appends a zero-terminated string, without its zero.
void addString(Bytes *b, const char *s);

// Appends byte c count times.
void addRepeated(Bytes *b, char c, size_t count);

// Empties b, keeping its room.
void clearBytes(Bytes *b);

// Makes *to a copy of from (to's old bytes are released).
void copyBytes(Bytes *to, const Bytes *from);

// Frees b's bytes and leaves it empty.
void freeBytes(Bytes *b);

// True when a and b hold the same bytes.
bool sameBytes(const Bytes *a, const Bytes *b);

#endif
