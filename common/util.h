#ifndef UTIL_H
#define UTIL_H

#include <cstddef>
#include <cstdio>

// The chores every program shares, each done in one place.

// malloc and realloc that never return null: when memory runs out they
// write "PROGRAM: out of memory" to standard error and end the run with
// status 1, as err(3) does.  Whatever is still buffered for standard output
// would be written at that exit, so a program writes nothing there before
// its last allocation.
void *emalloc(size_t size);
void *erealloc(void *block, size_t size);

// Ends the run as emalloc does when memory runs out.
[[noreturn]] void enomem();

// Flushes fp and checks that everything written to it arrived: true when it
// did; otherwise writes "PROGRAM: name: reason" to standard error and gives
// false, for the caller to end with status 1.
bool fshut(FILE *fp, const char *name);

// The white space that "%s" skips and that ends a word: space, tab, line
// feed, vertical tab, form feed and carriage return.
inline bool isWhite(int b)
{
    return b == ' ' || (b >= '\t' && b <= '\r');
}

// Writes text inside a DOT string so that Graphviz reads it without an
// error or a warning and draws it as it is, whatever its bytes: a text that
// is valid UTF-8 with its characters as they are; the quote and the
// backslash escaped; & as &amp;, which Graphviz would otherwise take for
// the start of an entity; every other byte outside printable ASCII, and
// every byte past ASCII of a text that is not UTF-8, shown as \xHH.
void putDotEscaped(FILE *out, const char *text);

// Writes the bytes[0..n) of a name or a word in a trace, readable on any
// terminal: printable ASCII as it is, the backslash doubled, every other
// byte as \xHH.
void putShown(FILE *out, const char *bytes, size_t n);

// The byte as a trace or a picture shows it between apostrophes: printable
// ASCII as itself, the apostrophe and backslash escaped, \n, \t and \r for
// those bytes and \xHH for the rest.  shown holds at least 5 bytes.
void showByte(unsigned char c, char shown[5]);

#endif
