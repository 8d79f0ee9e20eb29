#include "pictures.h"

#include <cinttypes>
#include <cstring>

#include "dot.h"
#include "freqlistwords.h"
#include "tallywords.h"

// Records in a row of a picture of the list: eight fit a page's width.
constexpr int32_t ROW = 8;

// The phases of a run, in order, and the function that acts in each.
enum Phase { BUILD, RANK, REPORT, PHASES };
static const char *const phaseNames[PHASES] = {"build", "rank", "report"};
static const char *const phaseFunctions[PHASES] = {"insertNode", "sortList", "printList"};

// What a picture of the list marks: the records before place walked, and
// the records at changed1 and changed2 (-1: none) changed.
struct ListMarks {
    int32_t walked;
    int32_t changed1, changed2;
};

static const ListMarks noMarks = {.walked = 0, .changed1 = -1, .changed2 = -1};

static const char *say(const TallyPictures *p, TallyText text)
{
    return said(&tallyBook.texts[text], p->language);
}

// Writes record i's label: its place in the chain, then its payload.
static void putRecordLabel(const TallyPictures *p, const ListNode *entry, int32_t i)
{
    DotString s;
    openDot(&s, p->out, DOT_LABEL);
    const Value place = numberValue(i);
    putDotWords(&s, say(p, TALLY_RECORD), &place, 1);
    putDotBreak(&s, "\\n");
    putDotText(&s, "'");
    putDotShown(&s, reinterpret_cast<const char *>(&entry->c), 1, SHOW_BYTE);
    char count[16];
    std::snprintf(count, sizeof count, "' %" PRId32, entry->frequency);
    putDotText(&s, count);
    putDotBreak(&s, "\\n");
    const Value first = numberValue(entry->order);
    putDotWords(&s, say(p, TALLY_FIRST_AT), &first, 1);
    closeDot(&s);
}

// Writes the list as a digraph's body: the head, then the records along
// their chain in rows of ROW, labelled with their place in the chain (the
// order in which they were made) and their payload, marked as marks says.
static void writeRecords(const TallyPictures *p, const ListNode *head, const ListMarks *marks)
{
    FILE *out = p->out;
    std::fputs("    node [shape=box, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n"
               "    head [shape=plaintext",
               out);
    // The head reference is named as the code names it, unless the language has its own word.
    if (std::strcmp(say(p, TALLY_HEAD), "head") != 0) {
        std::fputs(", ", out);
        putDotAttribute(out, "label", say(p, TALLY_HEAD), DOT_LABEL);
    }
    std::fputs("];\n", out);
    if (head != nullptr)
        std::fputs("    head -> r0;\n", out);
    int32_t n = 0;
    for (const ListNode *entry = head; entry != nullptr; entry = entry->next, n++) {
        std::fprintf(out, "    r%" PRId32 " [label=", n);
        putRecordLabel(p, entry, n);
        if (n == marks->changed1 || n == marks->changed2)
            std::fputs(", " STEP_MARKED, out);
        else if (n < marks->walked)
            std::fputs(", " STEP_WALKED, out);
        std::fputs("];\n", out);
        // The link from the end of a row to the start of the next leaves the
        // rows where they stand.
        if (entry->next != nullptr) {
            std::fprintf(out, "    r%" PRId32 " -> r%" PRId32 " [label=", n, n + 1);
            DotString s;
            openDot(&s, out, DOT_LABEL);
            putDotText(&s, say(p, TALLY_NEXT));
            closeDot(&s);
            std::fprintf(out, "%s];\n", (n + 1) % ROW == 0 ? ", constraint=false" : "");
        }
    }
    // Each row in one rank, its records in chain order from the left, the
    // head before the first; each row's first record under the one above.
    for (int32_t row = 0; row < n; row += ROW) {
        if (row > 0)
            std::fprintf(out, "    r%" PRId32 " -> r%" PRId32 " [style=invis, weight=10];\n", row - ROW, row);
        putRow(out, row == 0 ? "head" : nullptr, "r", row, row + ROW < n ? row + ROW : n, nullptr, false);
    }
}

static void seeRankForDot(void *context, const RankSeen *seen)
{
    auto *p = static_cast<TallyPictures *>(context);
    if (seen->kind != RANK_PRINTED)
        return;
    std::fputs("digraph tally {\n", p->out);
    writeRecords(p, seen->head, &noMarks);
    std::fputs("}\n", p->out);
}

void beginTallyDot(TallyPictures *pictures, FILE *out, Language language)
{
    *pictures = {};
    pictures->out = out;
    pictures->language = language;
    pictures->rank = {.see = seeRankForDot, .context = pictures};
    pictures->watch = {.insert = nullptr, .rank = &pictures->rank};
}

static const StepPhases phases = {.names = phaseNames, .functions = phaseFunctions};

// Draws the step just taken, of kind (or the fold it closes, when kind is
// null), with values, the byte it read (inputAt < 0: none), and the list as
// marks says.
static void drawStep(TallyPictures *p, const StepKind *kind, const Value *values, int count, int64_t inputAt,
                     const ListNode *head, const ListMarks *marks)
{
    const StepWords words = {.kind = kind, .values = values, .count = count};
    beginKindStep(p->out, &p->run, &phases, &words, inputAt, inputAt >= 0 ? 1 : 0, &tallyBook, say(p, TALLY_LEGEND),
                  p->language);
    writeRecords(p, head, kind != nullptr ? marks : &noMarks);
    endStep(p->out);
}

static void seeInsertForSteps(void *context, const InsertSeen *seen)
{
    auto *p = static_cast<TallyPictures *>(context);
    StepFate fate = takeOperation(&p->run, BUILD);
    if (fate == STEP_FOLDED)
        return;
    const char *byte = reinterpret_cast<const char *>(&seen->entry->c);
    const Value values[] = {shownValue(byte, 1, SHOW_BYTE),
                            numberValue(seen->order),
                            numberValue(seen->place),
                            numberValue(seen->place),
                            numberValue(seen->entry->frequency),
                            stringValue(say(p, TALLY_ENTRY))};
    InsertKind kind = seen->appended ? (seen->place == 0 ? INSERT_FIRST : INSERT_APPEND)
                                     : (seen->place == 0 ? INSERT_HEAD : INSERT_COUNT);
    const ListMarks marks = {.walked = seen->place, .changed1 = seen->place, .changed2 = -1};
    drawStep(p, fate == STEP_DRAWN ? &insertKinds[kind] : nullptr, values, 6, seen->order, seen->head, &marks);
}

static void seeRankForSteps(void *context, const RankSeen *seen)
{
    auto *p = static_cast<TallyPictures *>(context);
    if (seen->kind == RANK_BEGUN)
        return;
    Phase phase = seen->kind == RANK_EXCHANGED ? RANK : REPORT;
    StepFate fate = takeOperation(&p->run, phase);
    if (fate == STEP_FOLDED)
        return;
    if (seen->kind == RANK_PRINTED) {
        int64_t records = 0;
        for (const ListNode *entry = seen->head; entry != nullptr; entry = entry->next)
            records++;
        const Value values[] = {numberValue(records)};
        drawStep(p, fate == STEP_DRAWN ? &tallyBook.kinds[TALLY_REPORT] : nullptr, values, 1, -1, seen->head, &noMarks);
        return;
    }
    // current now holds the payload that ranks above index's.
    const ListNode *above = seen->current, *below = seen->index;
    const Value values[] = {numberValue(seen->i),
                            numberValue(seen->j),
                            shownValue(reinterpret_cast<const char *>(&above->c), 1, SHOW_BYTE),
                            numberValue(above->frequency),
                            shownValue(reinterpret_cast<const char *>(&below->c), 1, SHOW_BYTE),
                            numberValue(above->frequency == below->frequency ? above->order : below->frequency),
                            numberValue(below->order)};
    TallyKind kind = above->frequency == below->frequency ? TALLY_EXCHANGE_TIE : TALLY_EXCHANGE_COUNT;
    const ListMarks marks = {.walked = 0, .changed1 = seen->i, .changed2 = seen->j};
    drawStep(p, fate == STEP_DRAWN ? &tallyBook.kinds[kind] : nullptr, values, 7, -1, seen->head, &marks);
}

static bool runOnce(void *context, int in, FILE *answer, bool /*drawing*/)
{
    return tally(in, answer, &static_cast<TallyPictures *>(context)->watch);
}

static const SteppedRun stepped = {.run = runOnce, .forget = nullptr, .phases = &phases};

bool runTallySteps(FILE *out, Language language)
{
    TallyPictures pictures = {};
    pictures.out = out;
    pictures.language = language;
    pictures.run.plan.phases = PHASES;
    pictures.insert = {.see = seeInsertForSteps, .context = &pictures};
    pictures.rank = {.see = seeRankForSteps, .context = &pictures};
    pictures.watch = {.insert = &pictures.insert, .rank = &pictures.rank};
    return runSteps(&stepped, &pictures, &pictures.run, language);
}
