#include "balancerules.h"

#include <cstring>

#include "balancewords.h"
#include "check.h"
#include "util.h"

// The two answers in GBK, and as UTF-8 would write them.
static const char matchedGbk[] = "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n";
static const char unmatchedGbk[] = "\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n";
static const char matchedUtf8[] = "\xE5\x8C\xB9\xE9\x85\x8D\xE6\x88\x90\xE5\x8A\x9F";
static const char unmatchedUtf8[] = "\xE5\x8C\xB9\xE9\x85\x8D\xE5\xA4\xB1\xE8\xB4\xA5";

static bool is(const Bytes *b, const char *text)
{
    return b->length == std::strlen(text) && std::memcmp(b->data, text, b->length) == 0;
}

// True when b is text in UTF-8, with or without line ends after it.
static bool inUtf8(const Bytes *b, const char *text)
{
    size_t n = std::strlen(text);
    if (b->length < n || std::memcmp(b->data, text, n) != 0)
        return false;
    for (size_t i = n; i < b->length; i++) {
        if (b->data[i] != '\n' && b->data[i] != '\r')
            return false;
    }
    return true;
}

// What a check of the first word did: its steps, as the run makes them.
struct checkseen {
    size_t start, length;   // where the word is in the input
    int64_t brackets;       // the brackets examined
    bracketseen last;       // the last of them
    sqstack S;              // the stack as the check left it
    size_t opened[MAXSIZE]; // where each pending opening bracket stands in the word
    size_t maxpending;      // the most pending at once
};

static void seestep(void *context, const bracketseen *seen)
{
    auto *c = static_cast<checkseen *>(context);
    c->S = *seen->S;
    if (seen->step == BRACKET_VERDICT)
        return;
    c->brackets++;
    c->last = *seen;
    if (seen->step == BRACKET_PUSH)
        c->opened[seen->S->top] = seen->offset;
    size_t pending = seen->S->top >= 0 ? static_cast<size_t>(seen->S->top) + 1 : 0;
    c->maxpending = pending > c->maxpending ? pending : c->maxpending;
}

// Hands out bytes[0..n) as one piece.
struct piece {
    const char *bytes;
    size_t n;
    bool given;
};

static bool onepiece(void *context, const char **bytes, size_t *n)
{
    auto *p = static_cast<piece *>(context);
    if (p->given || p->n == 0)
        return false;
    *bytes = p->bytes;
    *n = p->n;
    p->given = true;
    return true;
}

// The verdict of a check of bytes[0..n), watched by watch unless it is null.
static bool checkbytes(const char *bytes, size_t n, const checkwatch *watch)
{
    piece p = {.bytes = bytes, .n = n, .given = false};
    const bytesource src = {.more = onepiece, .context = &p, .start = 0};
    return check(&src, watch);
}

// The first word of the input, where "%s" finds it.
static void firstword(const Bytes *input, size_t *start, size_t *length)
{
    size_t i = 0;
    while (i < input->length && isWhite(input->data[i]))
        i++;
    size_t end = i;
    while (end < input->length && !isWhite(input->data[end]))
        end++;
    *start = i;
    *length = end - i;
}

static Value bracketvalue(const char *bracket)
{
    return shownValue(bracket, 1, SHOW_BYTE);
}

// Names why the exact verdict holds, for the word seen: the step that failed
// it, or the brackets left pending, or that every bracket found its partner.
static void whyverdict(const checkseen *seen, bool matches, Finding *finding)
{
    const bracketseen *last = &seen->last;
    const sqstack *S = &seen->S;
    // The brackets named, held where the finding's values can point.
    char *held = finding->held[0];
    held[0] = last->bracket;
    held[1] = last->popped;
    held[2] = S->top >= 0 ? S->data[S->top] : '\0';
    const Value values[] = {bracketvalue(&held[0]), numberValue(static_cast<int64_t>(last->offset)),
                            bracketvalue(&held[1]), numberValue(MAXSIZE),
                            numberValue(static_cast<int64_t>(seen->maxpending))};
    bracketstep failed = seen->brackets > 0 ? last->step : BRACKET_VERDICT;
    if (matches) {
        nameRule(finding, BALANCE_RULE_MATCHES, &balanceBook.texts[BALANCE_WHY_MATCHES], values, 5);
    } else if (failed == BRACKET_MISMATCH || failed == BRACKET_EMPTY || failed == BRACKET_FULL) {
        int rule = failed == BRACKET_MISMATCH ? BALANCE_RULE_MISMATCH
                   : failed == BRACKET_EMPTY  ? BALANCE_RULE_NOTHING_PENDING
                                              : BALANCE_RULE_FULL;
        BalanceText text = failed == BRACKET_MISMATCH ? BALANCE_WHY_MISMATCH
                           : failed == BRACKET_EMPTY  ? BALANCE_WHY_NOTHING_PENDING
                                                      : BALANCE_WHY_FULL;
        nameRule(finding, rule, &balanceBook.texts[text], values, 5);
        // The step of the bracket that failed the check.
        finding->operation = seen->brackets;
    } else if (S->top >= 0) {
        const Value open[] = {numberValue(S->top + 1), bracketvalue(&held[2]),
                              numberValue(static_cast<int64_t>(seen->opened[S->top]))};
        nameRule(finding, BALANCE_RULE_LEFT_OPEN, &balanceBook.texts[BALANCE_WHY_LEFT_OPEN], open, 3);
        finding->operation = seen->brackets + 1;
    }
}

void diagnosebalance(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding)
{
    if (inUtf8(given, is(expected, matchedGbk) ? matchedUtf8 : unmatchedUtf8)) {
        nameRule(finding, BALANCE_RULE_ENCODING, &balanceBook.texts[BALANCE_WHY_UTF8], nullptr, 0);
        return;
    }
    bool matches = is(expected, matchedGbk);
    if (!is(given, matches ? unmatchedGbk : matchedGbk))
        return;
    checkseen seen = {};
    firstword(input, &seen.start, &seen.length);
    const checkwatch watch = {.see = seestep, .context = &seen};
    checkbytes(input->data + seen.start, seen.length, &watch);
    // A check of the whole input, or of its first line, gives the answer
    // given: it went past the first word.
    size_t line = seen.start;
    while (line < input->length && input->data[line] != '\n')
        line++;
    if (seen.start + seen.length < input->length &&
        (checkbytes(input->data, input->length, nullptr) != matches ||
         checkbytes(input->data + seen.start, line - seen.start, nullptr) != matches)) {
        const Value end = numberValue(static_cast<int64_t>(seen.length));
        nameRule(finding, BALANCE_RULE_PAST_WORD, &balanceBook.texts[BALANCE_WHY_PAST_WORD], &end, 1);
        return;
    }
    whyverdict(&seen, matches, finding);
}
