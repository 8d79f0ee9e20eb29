#include "huffman.h"

#include <cstdlib>
#include <cstring>

#include "util.h"

ListNode *extractMin(ListNode **head)
{
    if (*head == nullptr)
        return nullptr;
    ListNode *best = *head, *bestPrev = nullptr;
    for (ListNode *prev = *head, *current = prev->next; current != nullptr; prev = current, current = current->next) {
        // Only a strictly lower count displaces: ties go to the front.
        if (current->frequency < best->frequency) {
            best = current;
            bestPrev = prev;
        }
    }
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

// The watch of the builds, set by a trace; null in a plain run.
static const BuildWatch *buildWatch = nullptr;

void watchHuffmanBuild(const BuildWatch *watch)
{
    buildWatch = watch;
}

ListNode *buildHuffmanTree(ListNode **head)
{
    while (*head != nullptr && (*head)->next != nullptr) {
        ListNode *first = extractMin(head);
        ListNode *second = extractMin(head);
        ListNode *combined = mergeTwoNodes(first, second);
        combined->next = *head;
        *head = combined;
        if (buildWatch != nullptr)
            buildWatch->merged(buildWatch->context, first, second, combined);
    }
    return *head;
}

static char *copyCode(const char *code, int32_t length)
{
    char *s = static_cast<char *>(emalloc(static_cast<size_t>(length) + 1));
    std::memcpy(s, code, static_cast<size_t>(length));
    s[length] = '\0';
    return s;
}

void generateCodes(ListNode *node, char code[256], int32_t length, char *lookup[256])
{
    if (node == nullptr)
        return;
    if (node->left == nullptr && node->right == nullptr) {
        node->code = copyCode(code, length);
        lookup[node->c] = copyCode(code, length);
        return;
    }
    code[length] = '0';
    generateCodes(node->left, code, length + 1, lookup);
    code[length] = '1';
    generateCodes(node->right, code, length + 1, lookup);
}

int64_t calculateWeightedPathLength(const ListNode *node, int32_t depth)
{
    if (node == nullptr)
        return 0;
    if (node->left == nullptr && node->right == nullptr)
        return int64_t{node->frequency} * depth;
    return calculateWeightedPathLength(node->left, depth + 1) + calculateWeightedPathLength(node->right, depth + 1);
}

void releaseTree(ListNode *node)
{
    if (node == nullptr)
        return;
    releaseTree(node->left);
    releaseTree(node->right);
    std::free(node->code);
    std::free(node);
}
