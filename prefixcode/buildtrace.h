#ifndef BUILDTRACE_H
#define BUILDTRACE_H

#include <cstdint>
#include <cstdio>

#include "huffman.h"

// The leaves of a list, in list order, which is first-seen order before
// the build: at most 256.
struct LeafList {
    int32_t count;
    const ListNode *leaf[256];
};

// Takes the entries of the list held by head, before it is built into a tree.
void collectLeaves(const ListNode *head, LeafList *leaves);

// One pass of the build: the entries taken first (left) and second (right)
// and the node made of them.
struct HuffmanPass {
    const ListNode *first, *second, *combined;
};

// The passes of one build, in order; at most 255, one fewer than the
// entries of the list.
struct HuffmanSteps {
    int32_t passes;
    HuffmanPass pass[255];
};

// Records one pass in steps, a HuffmanSteps: a BuildWatch for a trace.
void recordPass(void *steps, const ListNode *first, const ListNode *second, const ListNode *combined);

// Writes the build of the tree step by step, replayed from steps: before
// each pass the list as it stands ("list " and each entry's name and count),
// then "merge FIRST COUNT + SECOND COUNT = #K COUNT", the node made being
// #K, the K-th; then one line "code 'BYTE' CODE" per leaf in first-seen
// order ("-" for the empty code of a lone leaf); then the weighted path
// length.  The leaves must have their codes.
void writeBuildTrace(FILE *out, const LeafList *leaves, const HuffmanSteps *steps, int64_t wpl);

// Writes the build step by step, one digraph a step: the list of leaves
// before the first pass, then the forest after each pass, the list's order
// along its top and the node made with its two children marked; the last
// graph's leaves with their codes, as in the tree's picture.  The leaves
// must have their codes.  Bounded as steps.h says; returns the number of
// steps.
int64_t writeBuildSteps(FILE *out, const LeafList *leaves, const HuffmanSteps *steps);

#endif
