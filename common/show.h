#ifndef SHOW_H
#define SHOW_H

#include <cstddef>
#include <cstdio>

// Bytes of the input shown in a trace, a picture or a message, so that any
// terminal, Graphviz and any XML reader take them, and two different byte
// strings are never shown alike.  Each place has its rule, one row of the
// table in show.cpp; what they share: printable ASCII is itself, the
// backslash doubled, every other byte \xHH.
enum ShowIn {
    SHOW_AS_IS,  // the program's own words: every byte as it is
    SHOW_NAME,   // a bare name in a trace
    SHOW_BYTE,   // one byte between apostrophes in a trace or a picture: also \', \n, \t and \r
    SHOW_QUOTED, // an item between apostrophes in a message or a trace: also \', and "..." past SHOWN_BYTES
    SHOW_LABEL,  // a name in a picture or a step's words: a name that is valid UTF-8 throughout keeps
                 // its characters, but for those that draw nothing, look like a space or join the one before
    SHOW_TEXT,   // an answer in a report: \n, \t and \r named, the apostrophe as it is
};

// At most this many bytes of an item are shown where the rule cuts.
constexpr size_t SHOWN_BYTES = 64;

// Room for an item shown into a buffer: four characters a byte, "..." and a zero.
constexpr size_t SHOWN_ROOM = 4 * SHOWN_BYTES + 4;

// Calls put(sink, text, n) for each unit of bytes[0..n) as where shows
// them, a byte or a character, and then for "..." where the rule cuts them
// short.
void showEach(const char *bytes, size_t n, ShowIn where, void (*put)(void *sink, const char *text, size_t n),
              void *sink);

// Writes bytes[0..n) to out as the rule of where shows them.
void putShown(FILE *out, const char *bytes, size_t n, ShowIn where);

// Room for one byte shown by any rule, and a zero.
constexpr size_t SHOWN_BYTE_ROOM = 8;

// Writes the byte c into shown, zero-terminated, as SHOW_BYTE shows it.
void showByte(unsigned char c, char shown[SHOWN_BYTE_ROOM]);

// Writes bytes[0..n) into shown, zero-terminated, as SHOW_QUOTED shows them.
void showQuoted(const char *bytes, size_t n, char shown[SHOWN_ROOM]);

#endif
