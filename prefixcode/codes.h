#ifndef CODES_H
#define CODES_H

#include <cstdint>
#include <cstdio>

#include "huffman.h"

// Gives every leaf below node its code, the branch characters on its path
// from the root ('0' left, '1' right), as a string of its own and as a
// separate copy in lookup[c].  code[0..length) holds node's own path.
void generateCodes(ListNode *node, char code[256], int32_t length, char *lookup[256],
                   const BuildWatch *watch = nullptr);

// The sum over the leaves below node of frequency times depth, where node
// stands at depth.  The call at depth 0 tells watch the sum.
int64_t calculateWeightedPathLength(const ListNode *node, int32_t depth, const BuildWatch *watch = nullptr);

// Who watches a run of prefixcode: the building of the list, and the
// building and coding of the tree.  Either may be null.
struct PrefixcodeWatch {
    const InsertWatch *insert;
    const BuildWatch *build;
};

// A run of prefixcode: reads in to its end, building the list one
// insertNode call per byte, builds the code tree, codes its leaves and
// writes to out the input in that code, the input up to its first zero
// byte and the weighted path length.  Where out is null nothing is written
// and the input is not kept.  The tree is never freed.  False when a read
// failed, after the answer for what was read before it; the reason is
// then on standard error.
bool prefixcode(int in, FILE *out, const PrefixcodeWatch *watch);

#endif
