/*
 * Builds the code tree from the linked list of counted entries. Each pass unlinks the two lowest
 * counts with extractMin and pushes their merged node at the list's front, until one entry
 * remains. releaseTree frees the nodes and their codes.
 */
#include "huffman.h"

#include <cstdlib>

#include "util.h"

ListNode *extractMin(ListNode **head)
{
    if (*head == nullptr)
        return nullptr;
    ListNode *best = *head, *bestPrev = nullptr;
    // For counts 2,1,1 the first 1 is taken; a merged node pushed at the front wins ties against
    // older entries.
    for (ListNode *prev = *head, *current = prev->next; current != nullptr; prev = current, current = current->next) {
        // Only a strictly lower count displaces: ties go to the front.
        if (current->frequency < best->frequency) {
            best = current;
            bestPrev = prev;
        }
    }
    // A null bestPrev means the head itself held the lowest count.
    if (bestPrev == nullptr)
        *head = best->next;
    else
        bestPrev->next = best->next;
    return best;
}

ListNode *mergeTwoNodes(ListNode *first, ListNode *second)
{
    auto *node = static_cast<ListNode *>(emalloc(sizeof(ListNode)));
    *node = ListNode{.c = 0,
                     .frequency = first->frequency + second->frequency,
                     .order = 0,
                     .code = nullptr,
                     .parent = nullptr,
                     .left = first,
                     .right = second,
                     .next = nullptr};
    return node;
}

ListNode *buildHuffmanTree(ListNode **head, const BuildWatch *watch)
{
    tell(watch, {.kind = BUILD_BEGUN, .list = *head});
    // For example, three entries take two passes; an empty list returns null.
    while (*head != nullptr && (*head)->next != nullptr) {
        tell(watch, {.kind = BUILD_PASS, .list = *head});
        // The entry taken first becomes the left child, so its code gets '0'.
        ListNode *first = extractMin(head);
        ListNode *second = extractMin(head);
        ListNode *combined = mergeTwoNodes(first, second);
        combined->next = *head;
        *head = combined;
        tell(watch, {.kind = BUILD_MERGED, .list = *head, .first = first, .second = second, .combined = combined});
    }
    return *head;
}

void releaseTree(ListNode *node)
{
    if (node == nullptr)
        return;
    // Children are freed before their parent, which would otherwise lose the pointers to them.
    releaseTree(node->left);
    releaseTree(node->right);
    std::free(node->code);
    std::free(node);
}
