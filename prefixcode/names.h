#ifndef NAMES_H
#define NAMES_H

#include <cstdint>

#include "huffman.h"

// The names a run gives the nodes of its tree, as its trace and its
// pictures say them: a leaf by its byte between apostrophes, a merged node
// as #K, K its rank in the order of making, from 1.
struct NodeNames {
    int32_t leaves;
    const ListNode *leaf[256]; // the leaves, in first-seen order
    int32_t made;
    const ListNode *merged[255]; // the merged nodes, in the order of making
};

// Room for a name: an apostrophe, a byte shown in at most four characters
// and an apostrophe, or # and a number, and a zero.
constexpr int NAME_ROOM = 16;

// Starts the names of a build whose list holds the leaves, in first-seen
// order.
void nameLeaves(NodeNames *names, const ListNode *list);

// Names the node made by the latest pass.
void nameMerged(NodeNames *names, const ListNode *combined);

// K of a merged node #K; 0 for a node no pass made.
int32_t mergedNumber(const NodeNames *names, const ListNode *node);

// The place of a leaf in first-seen order, from 0; -1 for a node no leaf.
int32_t leafNumber(const NodeNames *names, const ListNode *node);

// Writes node's name into name.
void nameOf(const NodeNames *names, const ListNode *node, char name[NAME_ROOM]);

// True when node has no children.
bool isLeaf(const ListNode *node);

#endif
