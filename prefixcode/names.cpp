/*
 * Records, for one build, its leaves in first-seen order and its merged nodes in the order they
 * were made. It then turns any node into the name the trace and pictures use, by a linear search
 * of those two arrays. nameLeaves resets both counts, so it must come before a build's nameMerged
 * calls.
 */
#include "names.h"

#include <cinttypes>
#include <cstdio>

#include "show.h"

void nameLeaves(NodeNames *names, const ListNode *list)
{
    names->leaves = 0;
    names->made = 0;
    // Entries past the 256th are never recorded, so leafNumber gives -1 for them.
    for (const ListNode *entry = list; entry != nullptr && names->leaves < 256; entry = entry->next)
        names->leaf[names->leaves++] = entry;
}

void nameMerged(NodeNames *names, const ListNode *combined)
{
    // A list of at most 256 entries is built in at most 255 passes.
    if (names->made < 255)
        names->merged[names->made++] = combined;
}

int32_t mergedNumber(const NodeNames *names, const ListNode *node)
{
    for (int32_t k = 0; k < names->made; k++) {
        // The index is zero-based, so the first node made is #1, and 0 is free to mean a node no
        // pass made.
        if (names->merged[k] == node)
            return k + 1;
    }
    return 0;
}

int32_t leafNumber(const NodeNames *names, const ListNode *node)
{
    for (int32_t i = 0; i < names->leaves; i++) {
        if (names->leaf[i] == node)
            return i;
    }
    return -1;
}

bool isLeaf(const ListNode *node)
{
    return node->left == nullptr && node->right == nullptr;
}

void nameOf(const NodeNames *names, const ListNode *node, char name[NAME_ROOM])
{
    if (!isLeaf(node)) {
        // An internal node missing from merged is shown as #0.
        std::snprintf(name, NAME_ROOM, "#%" PRId32, mergedNumber(names, node));
        return;
    }
    char shown[SHOWN_BYTE_ROOM];
    showByte(node->c, shown);
    std::snprintf(name, NAME_ROOM, "'%s'", shown);
}
