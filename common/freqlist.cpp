#include "freqlist.h"

#include <cstdlib>

#include "util.h"

void insertNode(ListNode **head, unsigned char c, int32_t order)
{
    ListNode *prev = nullptr;
    for (ListNode *current = *head; current != nullptr; current = current->next) {
        if (current->c == c) {
            current->frequency++;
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
}

void releaseList(ListNode *head)
{
    while (head != nullptr) {
        ListNode *next = head->next;
        std::free(head);
        head = next;
    }
}
