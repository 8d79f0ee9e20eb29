#include "tallyrules.h"

#include <cstring>

#include "tally.h"
#include "tallywords.h"

// What the input holds: each byte value's count and first position.
struct InputCounts {
    int64_t count[256];
    int64_t first[256];
};

static void countInput(const Bytes *input, size_t n, InputCounts *counts)
{
    for (int b = 0; b < 256; b++) {
        counts->count[b] = 0;
        counts->first[b] = -1;
    }
    for (size_t i = 0; i < n; i++) {
        auto b = static_cast<unsigned char>(input->data[i]);
        if (counts->count[b]++ == 0)
            counts->first[b] = static_cast<int64_t>(i);
    }
}

// One line of an answer as read: its byte and count, and how the byte was
// written: as itself, or as an escape of two characters.
struct GivenLine {
    unsigned char c;
    int64_t count;
    char escape; // the character after the backslash, or 0
};

// The lines of an answer, when it reads as tally lines throughout.
struct GivenList {
    int n;
    GivenLine line[256];
};

// The byte an escape stands for in C: \n, \t, \0 and the like, or -1.
static int escaped(char e)
{
    static const char names[] = "n\nt\tr\r0\0\\\\''a\ab\bf\fv\v";
    for (size_t i = 0; i + 1 < sizeof names; i += 2) {
        if (names[i] == e)
            return static_cast<unsigned char>(names[i + 1]);
    }
    return -1;
}

// Reads given as lines of "'BYTE' COUNT": true when it reads so throughout.
static bool readGiven(const Bytes *given, GivenList *list)
{
    const char *s = given->data, *end = s + given->length;
    list->n = 0;
    while (s < end) {
        if (list->n == 256 || end - s < 5 || *s++ != '\'')
            return false;
        GivenLine *line = &list->line[list->n++];
        line->escape = 0;
        // An escape: a backslash and a letter, or \' between apostrophes; "'\\'" is the
        // backslash itself.
        bool escape = s[0] == '\\' && escaped(s[1]) >= 0 && (s[1] != '\'' || s[2] == '\'');
        if (escape) {
            line->escape = s[1];
            line->c = static_cast<unsigned char>(escaped(s[1]));
            s += 2;
        } else {
            line->c = static_cast<unsigned char>(*s++);
        }
        if (end - s < 3 || *s++ != '\'' || *s++ != ' ' || *s < '0' || *s > '9')
            return false;
        for (line->count = 0; s < end && *s >= '0' && *s <= '9' && line->count < INT32_MAX; s++)
            line->count = line->count * 10 + (*s - '0');
        if (s == end || *s++ != '\n')
            return false;
    }
    return true;
}

// The operation of --steps, from 1, that put c at its place in the ranked
// list: the last exchange that moved it there, or the report when none did.
struct Placing {
    unsigned char c;
    int32_t place;
    int64_t exchanges; // exchanges seen so far
    int64_t at;        // the exchange that last put c at place, from 1, or 0
};

static void seePlacing(void *context, const RankSeen *seen)
{
    auto *p = static_cast<Placing *>(context);
    if (seen->kind != RANK_EXCHANGED)
        return;
    p->exchanges++;
    if ((seen->i == p->place && seen->current->c == p->c) || (seen->j == p->place && seen->index->c == p->c))
        p->at = p->exchanges;
}

static int64_t stepPlacing(const Bytes *input, unsigned char c, int32_t place)
{
    ListNode *head = nullptr;
    int32_t order = 0;
    insertBytes(&head, reinterpret_cast<const unsigned char *>(input->data), input->length, &order);
    Placing placing = {.c = c, .place = place, .exchanges = 0, .at = 0};
    const RankWatch watch = {.see = seePlacing, .context = &placing};
    sortList(&head, &watch);
    releaseList(head);
    auto n = static_cast<int64_t>(input->length);
    return n + (placing.at > 0 ? placing.at : placing.exchanges + 1);
}

static Value byteValue(const unsigned char *c)
{
    return shownValue(reinterpret_cast<const char *>(c), 1, SHOW_BYTE);
}

// The expected lines, as counted from the input.
static void expectedList(const Bytes *expected, GivenList *list)
{
    readGiven(expected, list);
}

// True when the lines of given stand in the order key gives, a the first.
static bool orderedBy(const GivenList *given, bool (*before)(const GivenLine *, const GivenLine *))
{
    for (int i = 0; i + 1 < given->n; i++) {
        if (before(&given->line[i + 1], &given->line[i]))
            return false;
    }
    return true;
}

static bool byValue(const GivenLine *a, const GivenLine *b)
{
    return a->c < b->c;
}

static bool byCountThenValue(const GivenLine *a, const GivenLine *b)
{
    return a->count > b->count || (a->count == b->count && a->c < b->c);
}

// Names the rule of a byte escaped or left raw, where one is: true when
// one is.
static bool escapeRule(const Bytes *given, const GivenList *list, Finding *finding)
{
    // A raw line feed reads as a line "'" alone: the answer does not read
    // as lines then, but shows where.
    for (size_t i = 0; i + 2 < given->length; i++) {
        if (given->data[i] == '\'' && given->data[i + 1] == '\n' && given->data[i + 2] == '\'' &&
            (i == 0 || given->data[i - 1] == '\n')) {
            nameRule(finding, TALLY_RULE_RAW_LINE_FEED, &tallyBook.texts[TALLY_RAW_LINE_FEED], nullptr, 0);
            return true;
        }
    }
    for (int i = 0; i < list->n; i++) {
        const GivenLine *line = &list->line[i];
        if (line->escape != 0 && line->escape != 'n') {
            finding->held[0][0] = '\\';
            finding->held[0][1] = line->escape;
            finding->held[0][2] = '\0';
            finding->held[1][0] = static_cast<char>(line->c);
            // Both shown alike, as the answers are: a backslash escaped reads
            // '\\' written as '\\\\', not as itself.
            const Value values[] = {shownValue(finding->held[1], 1, SHOW_QUOTED),
                                    shownValue(finding->held[0], 2, SHOW_QUOTED)};
            nameRule(finding, TALLY_RULE_ESCAPED, &tallyBook.texts[TALLY_ESCAPED], values, 2);
            return true;
        }
    }
    return false;
}

// Names the rule of counts: a count wrong, a byte left out or added, the
// input read only up to its first NUL.  True when the counts differ.
static bool countRule(const Bytes *input, const GivenList *given, Finding *finding)
{
    InputCounts all, beforeNul;
    countInput(input, input->length, &all);
    const void *nul = input->length > 0 ? std::memchr(input->data, 0, input->length) : nullptr;
    int64_t given_count[256] = {};
    for (int i = 0; i < given->n; i++)
        given_count[given->line[i].c] += given->line[i].count;
    if (nul != nullptr) {
        auto at = static_cast<size_t>(static_cast<const char *>(nul) - input->data);
        countInput(input, at, &beforeNul);
        bool stopped = true;
        for (int b = 0; b < 256; b++)
            stopped = stopped && given_count[b] == beforeNul.count[b];
        if (stopped) {
            const Value position = numberValue(static_cast<int64_t>(at));
            nameRule(finding, TALLY_RULE_NUL_STOP, &tallyBook.texts[TALLY_NUL_STOP], &position, 1);
            return true;
        }
    }
    // The first byte, in first-seen order, whose count differs; a byte the
    // input does not hold after those it does.
    int worst = -1;
    for (int b = 0; b < 256; b++) {
        if (given_count[b] == all.count[b])
            continue;
        bool earlier = worst < 0 || (all.first[b] >= 0 && (all.first[worst] < 0 || all.first[b] < all.first[worst]));
        if (earlier)
            worst = b;
    }
    if (worst < 0)
        return false;
    auto c = static_cast<unsigned char>(worst);
    finding->held[1][0] = static_cast<char>(c);
    const auto *held = reinterpret_cast<const unsigned char *>(finding->held[1]);
    const Value values[] = {byteValue(held), numberValue(all.count[c]), numberValue(given_count[c]),
                            numberValue(all.first[c])};
    if (all.count[c] == 0)
        nameRule(finding, TALLY_RULE_EXTRA, &tallyBook.texts[TALLY_EXTRA], values, 4);
    else if (given_count[c] == 0)
        nameRule(finding, TALLY_RULE_MISSING, &tallyBook.texts[TALLY_MISSING], values, 4);
    else
        nameRule(finding, TALLY_RULE_COUNT, &tallyBook.texts[TALLY_COUNT], values, 4);
    return true;
}

// Names the rule of the order, when the counts are right and only the
// order differs.
static void orderRule(const Bytes *input, const GivenList *expected, const GivenList *given, Finding *finding)
{
    InputCounts all;
    countInput(input, input->length, &all);
    int i = 0;
    while (i < given->n && i < expected->n && given->line[i].c == expected->line[i].c)
        i++;
    if (i == given->n || i == expected->n)
        return;
    // The entry that belongs at i, and the one that stands there.
    finding->held[1][0] = static_cast<char>(expected->line[i].c);
    finding->held[1][1] = static_cast<char>(given->line[i].c);
    const auto *a = reinterpret_cast<const unsigned char *>(finding->held[1]);
    const Value values[] = {byteValue(a),
                            byteValue(a + 1),
                            numberValue(all.count[a[0]]),
                            numberValue(all.first[a[0]]),
                            numberValue(all.first[a[1]]),
                            numberValue(all.count[a[1]])};
    // Ranked by count, ties by value, before ranked by value alone: where
    // every count is equal the two are one order.
    bool tie = all.count[a[0]] == all.count[a[1]];
    if (tie && orderedBy(given, byCountThenValue))
        nameRule(finding, TALLY_RULE_TIE_BY_VALUE, &tallyBook.texts[TALLY_TIE_BY_VALUE], values, 6);
    else if (orderedBy(given, byValue) && given->n > 1)
        nameRule(finding, TALLY_RULE_BY_VALUE, &tallyBook.texts[TALLY_BY_VALUE], values, 6);
    else if (!tie)
        nameRule(finding, TALLY_RULE_COUNT_ORDER, &tallyBook.texts[TALLY_COUNT_ORDER], values, 6);
    else
        nameRule(finding, TALLY_RULE_TIE_ORDER, &tallyBook.texts[TALLY_TIE_ORDER], values, 6);
    finding->operation = stepPlacing(input, a[0], i);
}

void diagnoseTally(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding)
{
    GivenList want, got;
    expectedList(expected, &want);
    bool lines = readGiven(given, &got);
    if (escapeRule(given, &got, finding) || !lines)
        return;
    if (!countRule(input, &got, finding))
        orderRule(input, &want, &got, finding);
}
