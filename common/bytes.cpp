/*
 * Keeps one growing byte buffer, for appending, copying, clearing, freeing and comparing.
 */
#include "bytes.h"

#include <cstdlib>
#include <cstring>

#include "util.h"

// Makes room for n more bytes, doubling so that appends cost little.
static void reserve(Bytes *b, size_t n)
{
    if (b->length + n <= b->room)
        return;
    // Room starts at 64 and doubles until n more bytes fit: 100 bytes into an empty buffer give
    // 64, then 128.
    size_t room = b->room < 64 ? 64 : b->room;
    while (room < b->length + n)
        room *= 2;
    b->data = static_cast<char *>(erealloc(b->data, room));
    b->room = room;
}

void addBytes(Bytes *b, const char *s, size_t n)
{
    // An empty append returns before memcpy, so an empty s never reaches it and data stays null.
    if (n == 0)
        return;
    reserve(b, n);
    std::memcpy(b->data + b->length, s, n);
    b->length += n;
}

void addByte(Bytes *b, char c)
{
    addBytes(b, &c, 1);
}

void addString(Bytes *b, const char *s)
{
    addBytes(b, s, std::strlen(s));
}

void addRepeated(Bytes *b, char c, size_t count)
{
    if (count == 0)
        return;
    reserve(b, count);
    std::memset(b->data + b->length, c, count);
    b->length += count;
}

void clearBytes(Bytes *b)
{
    b->length = 0;
}

void copyBytes(Bytes *to, const Bytes *from)
{
    clearBytes(to);
    addBytes(to, from->data, from->length);
}

void freeBytes(Bytes *b)
{
    std::free(b->data);
    *b = {.data = nullptr, .length = 0, .room = 0};
}

bool sameBytes(const Bytes *a, const Bytes *b)
{
    // Lengths are compared first, and memcmp is skipped for two empty buffers whose data may be
    // null.
    return a->length == b->length && (a->length == 0 || std::memcmp(a->data, b->data, a->length) == 0);
}
