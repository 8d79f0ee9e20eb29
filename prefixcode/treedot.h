#ifndef TREEDOT_H
#define TREEDOT_H

#include <cstdio>

#include "freqlist.h"

// Writes the code tree below root as one Graphviz digraph: top to bottom,
// the root first; internal nodes labelled with their count, leaves with
// their byte, count and code; each edge labelled 0 (left, drawn on the left)
// or 1.  Every leaf must have its code.  Null gives an empty graph.
void writeTreeDot(FILE *out, const ListNode *root);

#endif
