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

// Flushes fp and tells whether everything written to it arrived: true when
// it did; otherwise writes "PROGRAM: name: reason" to standard error and
// gives false, for the caller to end with status 1.  fp stays open.
bool flushed(FILE *fp, const char *name);

// The white space that "%s" skips and that ends a word: space, tab, line
// feed, vertical tab, form feed and carriage return.
inline bool isWhite(int b)
{
    return b == ' ' || (b >= '\t' && b <= '\r');
}

#endif
