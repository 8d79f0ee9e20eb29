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
    SHOW_NAME,   // a bare name in a trace
    SHOW_BYTE,   // one byte between apostrophes in a trace or a picture: also \', \n, \t and \r
    SHOW_QUOTED, // an item between apostrophes in a message or a trace: also \', and "..." past SHOWN_BYTES
    SHOW_LABEL,  // a name in a picture: a name that is valid UTF-8 throughout keeps its characters
};

// At most this many bytes of an item are shown where the rule cuts.
constexpr size_t SHOWN_BYTES = 64;

// Room for an item shown into a buffer: four characters a byte, "..." and a zero.
constexpr size_t SHOWN_ROOM = 4 * SHOWN_BYTES + 4;

// Writes bytes[0..n) to out as the rule of where shows them.
void putShown(FILE *out, const char *bytes, size_t n, ShowIn where);

// Writes bytes[0..n), shown as where says, inside a DOT string: the quote
// and the backslash escaped again, and & as &amp;, which Graphviz would
// otherwise take for the start of an entity.
void putDotShown(FILE *out, const char *bytes, size_t n, ShowIn where);

// Writes text[0..n), already shown as some place shows it, inside a DOT
// string: only the quote, the backslash and & are escaped.
void putDotText(FILE *out, const char *text, size_t n);

// Writes bytes[0..n) into shown, zero-terminated, as SHOW_QUOTED shows them.
void showQuoted(const char *bytes, size_t n, char shown[SHOWN_ROOM]);

#endif
