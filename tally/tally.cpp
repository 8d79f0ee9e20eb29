#include "tally.h"

#include <cinttypes>
#include <utility>

#include "show.h"
#include "steps.h"

// True when b's payload must stand before a's.
static bool ranksAbove(const ListNode *b, const ListNode *a)
{
    return a->frequency < b->frequency || (a->frequency == b->frequency && a->order > b->order);
}

// The watch of the rankings, set by a trace; null in a plain run.
static const SortWatch *sortWatch = nullptr;

void watchSortList(const SortWatch *watch)
{
    sortWatch = watch;
}

void sortList(ListNode **head)
{
    int32_t i = 0;
    for (ListNode *current = *head; current != nullptr; current = current->next, i++) {
        int32_t j = i + 1;
        for (ListNode *index = current->next; index != nullptr; index = index->next, j++) {
            if (!ranksAbove(index, current))
                continue;
            std::swap(current->c, index->c);
            std::swap(current->frequency, index->frequency);
            std::swap(current->order, index->order);
            if (sortWatch != nullptr)
                sortWatch->exchanged(sortWatch->context, current, i, index, j);
        }
    }
}

static Payload payloadOf(const ListNode *entry)
{
    return {.c = entry->c, .frequency = entry->frequency, .order = entry->order};
}

// Writes a payload: its byte, count and first position; inside a DOT
// string when dot is true.
static void putPayload(FILE *out, Payload p, bool dot = false)
{
    std::fputc('\'', out);
    (dot ? putDotShown : putShown)(out, reinterpret_cast<const char *>(&p.c), 1, SHOW_BYTE);
    std::fprintf(out, "' %" PRId32 " at %" PRId32, p.frequency, p.order);
}

// Writes the words of an exchange of the payloads a and b, at places i and
// j, as they were before it.
static void putExchange(FILE *out, int32_t i, Payload a, int32_t j, Payload b, bool dot = false)
{
    std::fprintf(out, "swap %" PRId32 " %" PRId32 ": ", i, j);
    putPayload(out, a, dot);
    std::fputs(" <> ", out);
    putPayload(out, b, dot);
}

void traceExchange(void *out, const ListNode *current, int32_t i, const ListNode *index, int32_t j)
{
    auto *trace = static_cast<FILE *>(out);
    // The payloads have changed places: index holds what current held.
    putExchange(trace, i, payloadOf(index), j, payloadOf(current));
    std::putc('\n', trace);
}

void printList(ListNode *head, FILE *out)
{
    for (ListNode *node = head; node != nullptr; node = node->next) {
        if (node->c == '\n')
            std::fprintf(out, "'\\n' %" PRId32 "\n", node->frequency);
        else
            std::fprintf(out, "'%c' %" PRId32 "\n", node->c, node->frequency);
    }
}

void traceList(FILE *out, const ListNode *head)
{
    int32_t i = 0;
    for (const ListNode *entry = head; entry != nullptr; entry = entry->next, i++) {
        std::fprintf(out, "entry %" PRId32 ": ", i);
        putPayload(out, payloadOf(entry));
        std::putc('\n', out);
    }
}

void takePayloads(const ListNode *head, ListPayloads *list)
{
    list->entries = 0;
    for (const ListNode *entry = head; entry != nullptr && list->entries < 256; entry = entry->next)
        list->payload[list->entries++] = payloadOf(entry);
}

// Records in a row of a picture of the list: eight fit a page's width.
constexpr int32_t ROW = 8;

// Writes the list of payloads as a digraph's body: the records along their
// chain in rows of ROW, the records at places mark1 and mark2 marked (-1:
// none).
static void writeRecords(FILE *out, const ListPayloads *list, int32_t mark1, int32_t mark2)
{
    std::fputs("    node [shape=box, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n"
               "    head [shape=plaintext];\n",
               out);
    int32_t n = list->entries;
    if (n > 0)
        std::fputs("    head -> r0;\n", out);
    for (int32_t i = 0; i < n; i++) {
        const Payload *p = &list->payload[i];
        std::fprintf(out, "    r%" PRId32 " [label=\"record %" PRId32 "\\n'", i, i);
        putDotShown(out, reinterpret_cast<const char *>(&p->c), 1, SHOW_BYTE);
        std::fprintf(out, "' %" PRId32 "\\nfirst at %" PRId32 "\"%s];\n", p->frequency, p->order,
                     i == mark1 || i == mark2 ? ", " STEP_MARKED : "");
        // The link from the end of a row to the start of the next leaves the
        // rows where they stand.
        if (i + 1 < n)
            std::fprintf(out, "    r%" PRId32 " -> r%" PRId32 " [label=\"next\"%s];\n", i, i + 1,
                         (i + 1) % ROW == 0 ? ", constraint=false" : "");
    }
    // Each row in one rank, its records in chain order from the left, the
    // head before the first; each row's first record under the one above.
    for (int32_t row = 0; row < n; row += ROW) {
        if (row > 0)
            std::fprintf(out, "    r%" PRId32 " -> r%" PRId32 " [style=invis, weight=10];\n", row - ROW, row);
        std::fputs("    { rank=same;", out);
        if (row == 0)
            std::fputs(" head;", out);
        for (int32_t i = row; i < n && i < row + ROW; i++)
            std::fprintf(out, " r%" PRId32 ";", i);
        std::fputs(" }\n", out);
    }
}

void writeListDot(FILE *out, const ListNode *head)
{
    ListPayloads list;
    takePayloads(head, &list);
    std::fputs("digraph tally {\n", out);
    writeRecords(out, &list, -1, -1);
    std::fputs("}\n", out);
}

void recordExchange(void *steps, const ListNode * /*current*/, int32_t i, const ListNode * /*index*/, int32_t j)
{
    auto *record = static_cast<SortSteps *>(steps);
    // Places are below 256, and a ranking makes at most 32 640 exchanges.
    if (record->exchanges < 32640) {
        record->i[record->exchanges] = static_cast<uint8_t>(i);
        record->j[record->exchanges] = static_cast<uint8_t>(j);
        record->exchanges++;
    }
}

int64_t writeSortSteps(FILE *out, const ListPayloads *built, const SortSteps *steps)
{
    // The ranking replayed on the payloads as built, one exchange a step.
    ListPayloads list = *built;
    int64_t n = int64_t{steps->exchanges} + 1;
    for (int64_t k = 0; k < n; k++) {
        int32_t i = -1, j = -1;
        if (k > 0) {
            i = steps->i[k - 1];
            j = steps->j[k - 1];
        }
        if (stepDrawn(k, n)) {
            beginStep(out, k);
            if (k == 0)
                std::fputs("the list as built", out);
            else
                putExchange(out, i, list.payload[i], j, list.payload[j], true);
        }
        if (k > 0)
            std::swap(list.payload[i], list.payload[j]);
        if (stepDrawn(k, n)) {
            endStepLabel(out, k, n);
            writeRecords(out, &list, i, j);
            std::fputs("}\n", out);
        }
    }
    return n;
}
