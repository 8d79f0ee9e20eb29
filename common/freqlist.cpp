#include "freqlist.h"

#include <cstdlib>

#include "groupwalk.h"
#include "util.h"

void insertNode(ListNode **head, unsigned char c, int32_t order, const InsertWatch *watch)
{
    ListNode *prev = nullptr;
    int32_t place = 0;
    for (ListNode *current = *head; current != nullptr; current = current->next, place++) {
        if (current->c == c) {
            current->frequency++;
            tell(watch, {.head = *head, .entry = current, .order = order, .place = place, .appended = false});
            return;
        }
        prev = current;
    }

    auto *newNode = static_cast<ListNode *>(emalloc(sizeof(ListNode)));
    *newNode = ListNode{.c = c,
                        .frequency = 1,
                        .order = order,
                        .code = nullptr,
                        .parent = nullptr,
                        .left = nullptr,
                        .right = nullptr,
                        .next = nullptr};
    if (prev == nullptr)
        *head = newNode;
    else
        prev->next = newNode;
    tell(watch, {.head = *head, .entry = newNode, .order = order, .place = place, .appended = true});
}

bool insertBytes(ListNode **head, const unsigned char *bytes, size_t n, int32_t *order, const InsertWatch *watch)
{
    // A local head: through the pointer it would be stored and loaded
    // again around every call.  The bytes that still have a position are
    // known before the loop, which then tests nothing else of each byte.
    int32_t position = *order;
    ListNode *first = *head;
    size_t room = static_cast<size_t>(INT32_MAX - position);
    size_t counted = n < room ? n : room;
    // insertGroups counts the front of the block as one insertNode call
    // per byte would, a group of bytes in one walk of the list, where the
    // machine can; a watcher sees every call itself.
    size_t i = watch == nullptr ? insertGroups(&first, bytes, counted, position) : 0;
    for (; i < counted; i++)
        insertNode(&first, bytes[i], position + static_cast<int32_t>(i), watch);
    *head = first;
    *order = position + static_cast<int32_t>(counted);
    return counted == n;
}

void releaseList(ListNode *head)
{
    while (head != nullptr) {
        ListNode *next = head->next;
        std::free(head);
        head = next;
    }
}
