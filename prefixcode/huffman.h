#ifndef HUFFMAN_H
#define HUFFMAN_H

#include <cstdint>

#include "freqlist.h"
#include "watch.h"

// What the build of the code tree, the coding of its leaves and the sum of
// their path lengths did, told as it happens.
enum BuildKind {
    BUILD_BEGUN,   // buildHuffmanTree is about to build: list holds the leaves, in first-seen order
    BUILD_PASS,    // a pass begins: list as it stands
    BUILD_MERGED,  // a pass is done: first and second merged into combined, now at the front of list
    BUILD_CODED,   // generateCodes gave leaf its code, of length depth
    BUILD_WEIGHED, // calculateWeightedPathLength summed the tree below leaf (the root) to total
};

struct BuildSeen {
    BuildKind kind = BUILD_BEGUN;
    const ListNode *list = nullptr;
    const ListNode *first = nullptr, *second = nullptr, *combined = nullptr;
    const ListNode *leaf = nullptr;
    int32_t depth = 0;
    int64_t total = 0;
};

using BuildWatch = Watcher<BuildSeen>;

// Unlinks and returns the entry of least frequency, the one nearest the front
// among equals; null, changing nothing, when the list is empty.
ListNode *extractMin(ListNode **head);

// A new internal node, allocated with emalloc, with first as left child and
// second as right child and the sum of their frequencies.
ListNode *mergeTwoNodes(ListNode *first, ListNode *second);

// Turns the list into a Huffman tree: the two least frequent entries are
// merged under a node that goes to the front, until one remains.  Returns
// the root, which is then *head, the list's only entry; null for an empty
// list.
ListNode *buildHuffmanTree(ListNode **head, const BuildWatch *watch = nullptr);

// Frees the tree below node and its leaves' codes.  The program keeps its
// tree to the end; this serves code that builds many.
void releaseTree(ListNode *node);

#endif
