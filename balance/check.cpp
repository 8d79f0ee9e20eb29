#include "check.h"

#include <cerrno>
#include <cstring>
#include <err.h>

#include "firstword.h"

// The opening bracket that closing must pop, or 0 when closing is no
// closing bracket.
static char partner(char closing)
{
    switch (closing) {
    case ')':
        return '(';
    case ']':
        return '[';
    case '}':
        return '{';
    default:
        return 0;
    }
}

static bracketseen seen(bracketstep step, const sqstack *S, size_t offset, const bytesource *src, char bracket,
                        char popped, bool result)
{
    return {.step = step,
            .S = S,
            .offset = offset,
            .start = src->start,
            .bracket = bracket,
            .popped = popped,
            .result = result};
}

bool check(const bytesource *src, const checkwatch *watch)
{
    sqstack S;
    initstack(&S);
    size_t i = 0;
    bool flag = true, ended = false;
    char ch = 0;
    const char *piece;
    size_t n;
    while (flag && !ended && src->more(src->context, &piece, &n)) {
        for (size_t k = 0; k < n && flag; k++, i++) {
            char b = piece[k];
            if (b == '\0') {
                ended = true;
                break;
            }
            if (b == '(' || b == '[' || b == '{') {
                flag = push(&S, b);
                tell(watch, seen(flag ? BRACKET_PUSH : BRACKET_FULL, &S, i, src, b, 0, false));
            } else if (partner(b) != 0) {
                if (!pop(&S, &ch)) {
                    flag = false;
                    tell(watch, seen(BRACKET_EMPTY, &S, i, src, b, 0, false));
                    continue;
                }
                flag = ch == partner(b);
                tell(watch, seen(flag ? BRACKET_POP : BRACKET_MISMATCH, &S, i, src, b, ch, false));
            }
        }
    }
    if (!isempty(S))
        flag = false;
    tell(watch, seen(BRACKET_VERDICT, &S, i, src, 0, ch, flag));
    return flag;
}

// Hands out a zero-terminated string as one piece.
static bool wholeString(void *context, const char **piece, size_t *n)
{
    auto **str = static_cast<const char **>(context);
    if (*str == nullptr || **str == '\0')
        return false;
    *piece = *str;
    *n = std::strlen(*str);
    *str = nullptr;
    return true;
}

bool check(const char *str, const checkwatch *watch)
{
    const bytesource src = {.more = wholeString, .context = &str, .start = 0};
    return check(&src, watch);
}

// The two answers, in GBK.
static const char matched[] = "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n";   // 匹配成功
static const char unmatched[] = "\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n"; // 匹配失败

// The word that r reads, as a bytesource.
struct wordsource {
    wordreader r;
    bytesource src;
};

static bool nextOfWord(void *context, const char **piece, size_t *n)
{
    auto *word = static_cast<wordsource *>(context);
    bool more = nextpiece(&word->r, piece, n);
    word->src.start = word->r.start;
    return more;
}

bool balance(int in, FILE *out, const checkwatch *watch)
{
    wordsource word;
    readinit(&word.r, in);
    word.src = {.more = nextOfWord, .context = &word, .start = 0};
    bool matches = check(&word.src, watch);
    // The check stops at the first bracket that fails it: the rest of the
    // word is read all the same, so that a seekable input is left after it,
    // and without the whole word there is no answer to give.
    const char *piece;
    size_t n;
    while (nextpiece(&word.r, &piece, &n)) {
    }
    if (word.r.in.error != 0) {
        errno = word.r.in.error;
        warn("stdin");
        return false;
    }
    std::fputs(matches ? matched : unmatched, out);
    return true;
}
