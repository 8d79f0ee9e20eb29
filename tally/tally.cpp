/*
 * Reads input into a frequency list, ranks it by exchanging payloads between nodes whose links
 * never change, and writes the report; the rank watcher hears RANK_BEGUN, each exchange, then
 * RANK_PRINTED.
 */
#include "tally.h"

#include <cinttypes>
#include <utility>

#include "input.h"

// True when b's payload must stand before a's.
static bool ranksAbove(const ListNode *b, const ListNode *a)
{
    // Example: a with count 2, order 5 against b with count 2, order 1 gives true, so the earlier
    // b moves up.
    return a->frequency < b->frequency || (a->frequency == b->frequency && a->order > b->order);
}

void sortList(ListNode **head, const RankWatch *watch)
{
    tell(watch, {.kind = RANK_BEGUN, .head = *head});
    int32_t i = 0;
    for (ListNode *current = *head; current != nullptr; current = current->next, i++) {
        int32_t j = i + 1;
        for (ListNode *index = current->next; index != nullptr; index = index->next, j++) {
            if (!ranksAbove(index, current))
                continue;
            // Only payloads move, so after the inner loop current holds the best of the rest.
            std::swap(current->c, index->c);
            std::swap(current->frequency, index->frequency);
            std::swap(current->order, index->order);
            // Told after the exchange, so current and index already hold their new payloads.
            tell(watch, {.kind = RANK_EXCHANGED, .head = *head, .current = current, .index = index, .i = i, .j = j});
        }
    }
}

void printList(ListNode *head, FILE *out, const RankWatch *watch)
{
    for (ListNode *node = head; node != nullptr; node = node->next) {
        if (node->c == '\n')
            std::fprintf(out, "'\\n' %" PRId32 "\n", node->frequency);
        else
            std::fprintf(out, "'%c' %" PRId32 "\n", node->c, node->frequency);
    }
    tell(watch, {.kind = RANK_PRINTED, .head = head});
}

bool tally(int in, FILE *out, const TallyWatch *watch)
{
    // The bytes read before a failed read are still ranked and reported.
    ListNode *head = nullptr;
    bool read = readWholeInput(in, &head, nullptr, watch->insert);
    sortList(&head, watch->rank);
    printList(head, out, watch->rank);
    return read;
}
