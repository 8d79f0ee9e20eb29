#include "check.h"

#include <cerrno>
#include <cstring>
#include <err.h>

#include "balancewords.h"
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

// Tells watch of a step.
static void told(const checkwatch *watch, bracketstep step, const sqstack *S, size_t offset, const bytesource *src,
                 char bracket, char popped)
{
    tell(watch, {.step = step, .S = S, .offset = offset, .start = src->start, .bracket = bracket, .popped = popped});
}

bool check(const bytesource *src, const checkwatch *watch, bracketstep *failure)
{
    sqstack S;
    initstack(&S);
    size_t i = 0;
    bool flag = true, ended = false;
    char ch = 0;
    bracketstep failed = BRACKET_VERDICT;
    const char *piece;
    size_t n;
    while (flag && !ended && src->more(src->context, &piece, &n)) {
        for (size_t k = 0; k < n && flag; k++, i++) {
            char b = piece[k];
            if (b == '\0') {
                ended = true;
                break;
            }
            bracketstep step;
            if (b == '(' || b == '[' || b == '{') {
                step = push(&S, b) ? BRACKET_PUSH : BRACKET_FULL;
            } else if (char opening = partner(b); opening == 0) {
                continue;
            } else if (!pop(&S, &ch)) {
                step = BRACKET_EMPTY;
            } else {
                step = ch == opening ? BRACKET_POP : BRACKET_MISMATCH;
            }
            if (step != BRACKET_PUSH && step != BRACKET_POP) {
                flag = false;
                failed = step;
            }
            if (watch != nullptr)
                told(watch, step, &S, i, src, b, step == BRACKET_EMPTY ? '\0' : ch);
        }
    }
    if (!isempty(S))
        flag = false;
    if (failure != nullptr)
        *failure = failed;
    tell(watch, {.step = BRACKET_VERDICT, .S = &S, .offset = i, .start = src->start, .popped = ch, .result = flag});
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

bool check(const char *str, const checkwatch *watch, bracketstep *failure)
{
    const bytesource src = {.more = wholeString, .context = &str, .start = 0};
    return check(&src, watch, failure);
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

bool balance(int in, FILE *out, const checkwatch *watch, const Language *warnings)
{
    wordsource word;
    readinit(&word.r, in);
    word.src = {.more = nextOfWord, .context = &word, .start = 0};
    bracketstep failure = BRACKET_VERDICT;
    bool matches = check(&word.src, watch, &failure);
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
    if (failure == BRACKET_FULL && warnings != nullptr) {
        const Value pending = numberValue(MAXSIZE);
        warnWords(said(&balanceBook.texts[BALANCE_FULL], *warnings), &pending, 1);
    }
    std::fputs(matches ? matched : unmatched, out);
    return true;
}
