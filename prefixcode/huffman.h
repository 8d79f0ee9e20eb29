#ifndef HUFFMAN_H
#define HUFFMAN_H

#include <cstdint>

#include "freqlist.h"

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
ListNode *buildHuffmanTree(ListNode **head);

// Watches a build: buildHuffmanTree calls merged after each pass, once the
// new node stands at the front of the list, with the entries taken first
// (left) and second (right) and the node made of them.
struct BuildWatch {
    void (*merged)(void *context, const ListNode *first, const ListNode *second, const ListNode *combined);
    void *context;
};

// Sets the watch of the builds that follow, or none for null, as in a
// plain run.
void watchHuffmanBuild(const BuildWatch *watch);

// Gives every leaf below node its code, the branch characters on its path
// from the root ('0' left, '1' right), as a string of its own and as a
// separate copy in lookup[c].  code[0..length) holds node's own path.
void generateCodes(ListNode *node, char code[256], int32_t length, char *lookup[256]);

// The sum over the leaves below node of frequency times depth, where node
// stands at depth.
int64_t calculateWeightedPathLength(const ListNode *node, int32_t depth);

// Frees the tree below node and its leaves' codes.  The program keeps its
// tree to the end; this serves code that builds many.
void releaseTree(ListNode *node);

#endif
