#include "buildtrace.h"

#include <cinttypes>

#include "show.h"
#include "steps.h"

void collectLeaves(const ListNode *head, LeafList *leaves)
{
    leaves->count = 0;
    for (const ListNode *entry = head; entry != nullptr && leaves->count < 256; entry = entry->next)
        leaves->leaf[leaves->count++] = entry;
}

void recordPass(void *steps, const ListNode *first, const ListNode *second, const ListNode *combined)
{
    auto *record = static_cast<HuffmanSteps *>(steps);
    // A list of at most 256 entries is built in at most 255 passes.
    if (record->passes < 255)
        record->pass[record->passes++] = {first, second, combined};
}

// Writes node's name: a leaf's byte between apostrophes, a merged node's
// number in the order of making.
// node's number in the order of making, from 1, when it was made by a pass.
static int32_t madeAt(const ListNode *node, const HuffmanSteps *steps)
{
    int32_t k = 0;
    while (k < steps->passes && steps->pass[k].combined != node)
        k++;
    return k + 1;
}

static bool isLeaf(const ListNode *node)
{
    return node->left == nullptr && node->right == nullptr;
}

// Writes node's name: a leaf's byte between apostrophes, a merged node's
// number in the order of making; inside a DOT string when dot is true.
static void putName(FILE *out, const ListNode *node, const HuffmanSteps *steps, bool dot = false)
{
    if (isLeaf(node)) {
        std::putc('\'', out);
        (dot ? putDotShown : putShown)(out, reinterpret_cast<const char *>(&node->c), 1, SHOW_BYTE);
        std::putc('\'', out);
        return;
    }
    std::fprintf(out, "#%" PRId32, madeAt(node, steps));
}

static void putEntry(FILE *out, const ListNode *node, const HuffmanSteps *steps, bool dot = false)
{
    putName(out, node, steps, dot);
    std::fprintf(out, " %" PRId32, node->frequency);
}

// Writes the list line of a trace: "list" and each entry of list[0..n).
static void putList(FILE *out, const ListNode *const *list, int32_t n, const HuffmanSteps *steps, bool dot = false)
{
    std::fputs("list", out);
    for (int32_t i = 0; i < n; i++) {
        std::fputs(i == 0 ? " " : ", ", out);
        putEntry(out, list[i], steps, dot);
    }
}

// Writes the merge line of a trace for pass.
static void putMerge(FILE *out, const HuffmanPass *pass, const HuffmanSteps *steps, bool dot = false)
{
    std::fputs("merge ", out);
    putEntry(out, pass->first, steps, dot);
    std::fputs(" + ", out);
    putEntry(out, pass->second, steps, dot);
    std::fputs(" = ", out);
    putEntry(out, pass->combined, steps, dot);
}

// Takes node out of list[0..*n), keeping the others' order.
static void removeFrom(const ListNode **list, int32_t *n, const ListNode *node)
{
    int32_t i = 0;
    while (i < *n && list[i] != node)
        i++;
    for (; i + 1 < *n; i++)
        list[i] = list[i + 1];
    if (*n > 0)
        --*n;
}

// Does a pass to the list[0..*n) replayed, as the build did: its two
// entries out, the node made of them in at the front.
static void replayPass(const ListNode **list, int32_t *n, const HuffmanPass *pass)
{
    removeFrom(list, n, pass->first);
    removeFrom(list, n, pass->second);
    for (int32_t i = *n; i > 0; i--)
        list[i] = list[i - 1];
    list[0] = pass->combined;
    ++*n;
}

void writeBuildTrace(FILE *out, const LeafList *leaves, const HuffmanSteps *steps, int64_t wpl)
{
    // The list replayed: its entries in order, the merged nodes pushed at
    // the front, as the build did.
    const ListNode *list[256];
    int32_t n = leaves->count;
    for (int32_t i = 0; i < n; i++)
        list[i] = leaves->leaf[i];
    for (int32_t k = 0; k < steps->passes; k++) {
        putList(out, list, n, steps);
        std::putc('\n', out);
        putMerge(out, &steps->pass[k], steps);
        std::putc('\n', out);
        replayPass(list, &n, &steps->pass[k]);
    }
    for (int32_t i = 0; i < leaves->count; i++) {
        const ListNode *leaf = leaves->leaf[i];
        std::fputs("code ", out);
        putName(out, leaf, steps);
        std::fprintf(out, " %s\n", leaf->code[0] != '\0' ? leaf->code : "-");
    }
    std::fprintf(out, "weighted path length %" PRId64 "\n", wpl);
}

// The DOT name of a node of the forest: "l3" for the leaf at index 3 of
// leaves, "m2" for the node made second.
static void putNodeId(FILE *out, const ListNode *node, const LeafList *leaves, const HuffmanSteps *steps)
{
    if (!isLeaf(node)) {
        std::fprintf(out, "m%" PRId32, madeAt(node, steps));
        return;
    }
    int32_t i = 0;
    while (i < leaves->count && leaves->leaf[i] != node)
        i++;
    std::fprintf(out, "l%" PRId32, i);
}

// Writes node and the tree below it as nodes and edges of a digraph:
// leaves with their code when codes is true, as the tree's picture has
// them; pass's three nodes marked unless pass is null.
static void writeSubtree(FILE *out, const ListNode *node, const LeafList *leaves, const HuffmanSteps *steps,
                         const HuffmanPass *pass, bool codes)
{
    bool marked = pass != nullptr && (node == pass->first || node == pass->second || node == pass->combined);
    std::fputs("    ", out);
    putNodeId(out, node, leaves, steps);
    if (isLeaf(node)) {
        std::fputs(" [shape=box, label=\"'", out);
        putDotShown(out, reinterpret_cast<const char *>(&node->c), 1, SHOW_BYTE);
        std::fprintf(out, "' %" PRId32, node->frequency);
        if (codes)
            std::fprintf(out, "\\n%s", node->code[0] != '\0' ? node->code : "(empty code)");
    } else {
        std::fprintf(out, " [label=\"%" PRId32, node->frequency);
    }
    std::fprintf(out, "\"%s];\n", marked ? ", " STEP_MARKED : "");
    if (isLeaf(node))
        return;
    // A merged node has both children; a missing one would draw nothing.
    const ListNode *children[2] = {node->left, node->right};
    for (int branch = 0; branch < 2; branch++) {
        if (children[branch] == nullptr)
            continue;
        std::fputs("    ", out);
        putNodeId(out, node, leaves, steps);
        std::fputs(" -> ", out);
        putNodeId(out, children[branch], leaves, steps);
        std::fprintf(out, " [label=\"%d\"];\n", branch);
        writeSubtree(out, children[branch], leaves, steps, pass, codes);
    }
}

int64_t writeBuildSteps(FILE *out, const LeafList *leaves, const HuffmanSteps *steps)
{
    const ListNode *list[256];
    int32_t n = leaves->count;
    for (int32_t i = 0; i < n; i++)
        list[i] = leaves->leaf[i];
    int64_t total = int64_t{steps->passes} + 1;
    for (int64_t k = 0; k < total; k++) {
        const HuffmanPass *pass = k > 0 ? &steps->pass[k - 1] : nullptr;
        if (pass != nullptr)
            replayPass(list, &n, pass);
        if (!stepDrawn(k, total))
            continue;
        beginStep(out, k);
        if (pass != nullptr)
            putMerge(out, pass, steps, true);
        else
            putList(out, list, n, steps, true);
        endStepLabel(out, k, total);
        // The list across the top, in its order; each entry's tree below it.
        std::fputs("    graph [ordering=out];\n"
                   "    node [shape=circle, fontname=\"Helvetica\"];\n"
                   "    edge [fontname=\"Helvetica\"];\n"
                   "    list [shape=plaintext];\n",
                   out);
        for (int32_t i = 0; i < n; i++)
            writeSubtree(out, list[i], leaves, steps, pass, k == total - 1);
        std::fputs("    { rank=same; list", out);
        for (int32_t i = 0; i < n; i++) {
            std::fputs("; ", out);
            putNodeId(out, list[i], leaves, steps);
        }
        std::fputs(" }\n", out);
        for (int32_t i = 0; i < n; i++) {
            std::fputs(i == 0 ? "    list -> " : " -> ", out);
            putNodeId(out, list[i], leaves, steps);
        }
        if (n > 0)
            std::fputs(" [style=dashed, label=\"next\"];\n", out);
        std::fputs("}\n", out);
    }
    return total;
}
