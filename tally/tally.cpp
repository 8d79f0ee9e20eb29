#include "tally.h"

#include <cinttypes>
#include <utility>

#include "show.h"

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

// Writes an entry's payload: its byte, count and first position.
static void putPayload(FILE *out, const ListNode *entry)
{
    std::fputc('\'', out);
    putShown(out, reinterpret_cast<const char *>(&entry->c), 1, SHOW_BYTE);
    std::fprintf(out, "' %" PRId32 " at %" PRId32, entry->frequency, entry->order);
}

void traceExchange(void *out, const ListNode *current, int32_t i, const ListNode *index, int32_t j)
{
    auto *trace = static_cast<FILE *>(out);
    // The payloads have changed places: index holds what current held.
    std::fprintf(trace, "swap %" PRId32 " %" PRId32 ": ", i, j);
    putPayload(trace, index);
    std::fputs(" <> ", trace);
    putPayload(trace, current);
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
        putPayload(out, entry);
        std::putc('\n', out);
    }
}

void writeListDot(FILE *out, const ListNode *head)
{
    // rankdir=LR lays the chain out from left to right, as it is read.
    std::fputs("digraph tally {\n"
               "    graph [rankdir=LR];\n"
               "    node [shape=box, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n"
               "    head [shape=plaintext];\n",
               out);
    if (head != nullptr)
        std::fputs("    head -> r0;\n", out);
    int32_t i = 0;
    for (const ListNode *entry = head; entry != nullptr; entry = entry->next, i++) {
        std::fprintf(out, "    r%" PRId32 " [label=\"record %" PRId32 "\\n'", i, i);
        putDotShown(out, reinterpret_cast<const char *>(&entry->c), 1, SHOW_BYTE);
        std::fprintf(out, "' %" PRId32 "\\nfirst at %" PRId32 "\"];\n", entry->frequency, entry->order);
        if (entry->next != nullptr)
            std::fprintf(out, "    r%" PRId32 " -> r%" PRId32 " [label=\"next\"];\n", i, i + 1);
    }
    std::fputs("}\n", out);
}
