#ifndef CHECK_H
#define CHECK_H

#include <cstddef>
#include <cstdio>

#include "sqstack.h"
#include "watch.h"
#include "words.h"

// What one step of a bracket check did, told once it is done.
enum bracketstep {
    BRACKET_PUSH,     // an opening bracket was pushed
    BRACKET_POP,      // a closing bracket popped the opening bracket of its pair
    BRACKET_FULL,     // an opening bracket found MAXSIZE pending: the check fails
    BRACKET_EMPTY,    // a closing bracket found none pending: the check fails
    BRACKET_MISMATCH, // a closing bracket popped an opening bracket of another pair: it fails
    BRACKET_VERDICT,  // the check is over
};

struct bracketseen {
    bracketstep step = BRACKET_VERDICT;
    const sqstack *S = nullptr; // the stack after the step
    size_t offset = 0;          // the offset in the string of the bracket examined, or of
                                // the end of what was examined, for the verdict
    size_t start = 0;           // the offset of the string in what holds it (bytesource.start)
    char bracket = 0;           // the bracket examined
    char popped = 0;            // what the pop handed back
    bool result = false;        // the verdict: the brackets match
};

using checkwatch = Watcher<bracketseen>;

// A string handed out in pieces: more(context, &piece, &n) sets the next
// piece and its length (at least 1) and gives true, or gives false once the
// string has ended.  A piece stays valid until the next call.
struct bytesource {
    bool (*more)(void *context, const char **piece, size_t *n);
    void *context;
    size_t start; // where the string begins in what holds it, set by more before the first piece
};

// True when the round, square and curly brackets of the string that src
// hands out, up to its end or a zero byte, are matched and properly nested,
// with at most MAXSIZE opening brackets pending at once.  The check stops
// asking for pieces at the first bracket that fails it, and sets *failure,
// unless failure is null, to that bracket's step: BRACKET_VERDICT when no
// bracket failed.
bool check(const bytesource *src, const checkwatch *watch = nullptr, bracketstep *failure = nullptr);

// The same for the zero-terminated string str.
bool check(const char *str, const checkwatch *watch = nullptr, bracketstep *failure = nullptr);

// A run of balance: reads the first word of in and writes to out whether
// its brackets match, in GBK, after a warning in *warnings (unless it is
// null) on standard error when the limit of the stack, not the word,
// decided it.  A word of any length is checked whole without being stored;
// a seekable input is left just after it.  False when a read failed, after
// which no answer is written; the reason is then on standard error.
bool balance(int in, FILE *out, const checkwatch *watch, const Language *warnings);

#endif
