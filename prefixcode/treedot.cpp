#include "treedot.h"

#include <cinttypes>
#include <cstdint>

#include "show.h"

static void writeLeaf(FILE *out, const ListNode *leaf, int32_t id)
{
    std::fprintf(out, "    n%" PRId32 " [shape=box, label=\"'", id);
    putDotShown(out, reinterpret_cast<const char *>(&leaf->c), 1, SHOW_BYTE);
    std::fprintf(out, "' %" PRId32 "\\n%s\"];\n", leaf->frequency, leaf->code[0] != '\0' ? leaf->code : "(empty code)");
}

// Writes node, numbered id, and everything below it; returns the first
// number not used.  Every internal node has both children.
static int32_t writeNode(FILE *out, const ListNode *node, int32_t id)
{
    if (node == nullptr)
        return id;
    if (node->left == nullptr && node->right == nullptr) {
        writeLeaf(out, node, id);
        return id + 1;
    }
    std::fprintf(out, "    n%" PRId32 " [label=\"%" PRId32 "\"];\n", id, node->frequency);
    int32_t next = id + 1;
    std::fprintf(out, "    n%" PRId32 " -> n%" PRId32 " [label=\"0\"];\n", id, next);
    next = writeNode(out, node->left, next);
    std::fprintf(out, "    n%" PRId32 " -> n%" PRId32 " [label=\"1\"];\n", id, next);
    return writeNode(out, node->right, next);
}

void writeTreeDot(FILE *out, const ListNode *root)
{
    // ordering=out keeps each node's 0 edge, written first, on the left.
    std::fputs("digraph prefixcode {\n"
               "    graph [rankdir=TB, ordering=out];\n"
               "    node [shape=circle, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n",
               out);
    if (root != nullptr)
        writeNode(out, root, 0);
    std::fputs("}\n", out);
}
