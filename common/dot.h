#ifndef DOT_H
#define DOT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "show.h"
#include "words.h"

// Graphviz's quoted strings, written one piece at a time.  Graphviz refuses
// a quoted string of more than 16384 bytes, and joins "..." + "...": a
// string is written as pieces of at most DOT_PIECE bytes, never split
// inside an escape or a character.

constexpr size_t DOT_PIECE = 16000;

// How the text of a string is escaped.
enum DotEscape {
    DOT_LABEL, // a label Graphviz draws: the quote and the backslash escaped, & as &amp;,
               // which Graphviz would otherwise take for the start of an entity, and a
               // line feed as \n, a line break
    DOT_VALUE, // an attribute of the program's own, which Graphviz keeps and never draws:
               // the quote and the backslash escaped, a line feed as \n
};

// A quoted string being written to out.
struct DotString {
    FILE *out;
    DotEscape escape;
    size_t used; // bytes written into the current piece
};

// Opens a string: writes its quote.
void openDot(DotString *s, FILE *out, DotEscape escape);

// Writes text[0..n) into the string, escaped.
void putDot(DotString *s, const char *text, size_t n);

// Writes a zero-terminated text into the string, escaped.
void putDotText(DotString *s, const char *text);

// Writes bytes[0..n) into the string as where shows them.
void putDotShown(DotString *s, const char *bytes, size_t n, ShowIn where);

// Writes bytes[0..n) into a label as where shows them, a line break after
// every width units shown (a byte or a character): a long name makes a
// tall node, not one too wide for Graphviz to lay out.
void putDotShownLines(DotString *s, const char *bytes, size_t n, ShowIn where, int width);

// Writes one of Graphviz's own escapes of a label, \n or \l, as it is.
void putDotBreak(DotString *s, const char *escape);

// Writes text filled with values into the string.
void putDotWords(DotString *s, const char *text, const Value *values, int count);

// Closes the string: writes its quote.
void closeDot(DotString *s);

// Writes "name=" and a whole string of text, escaped as escape says.
void putDotAttribute(FILE *out, const char *name, const char *text, DotEscape escape);

// Rows of nodes drawn side by side ("rank=same"), all written here.

// Opens a row.
void openRow(FILE *out);

// Puts in the open row the node named prefix and number, or prefix alone
// when number is negative.
void putRowNode(FILE *out, const char *prefix, int64_t number);

// Closes the row.
void closeRow(FILE *out);

// Writes the row of first (unless null), the nodes named PREFIXfrom to
// PREFIX(to-1) and last (unless null); when ordered, invisible links keep
// them in that order from the left.
void putRow(FILE *out, const char *first, const char *prefix, int32_t from, int32_t to, const char *last, bool ordered);

#endif
