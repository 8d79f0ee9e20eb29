#include "buildtrace.h"

#include <cinttypes>

#include "show.h"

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
static void putName(FILE *out, const ListNode *node, const HuffmanSteps *steps)
{
    if (node->left == nullptr && node->right == nullptr) {
        std::putc('\'', out);
        putShown(out, reinterpret_cast<const char *>(&node->c), 1, SHOW_BYTE);
        std::putc('\'', out);
        return;
    }
    int32_t k = 0;
    while (k < steps->passes && steps->pass[k].combined != node)
        k++;
    std::fprintf(out, "#%" PRId32, k + 1);
}

static void putEntry(FILE *out, const ListNode *node, const HuffmanSteps *steps)
{
    putName(out, node, steps);
    std::fprintf(out, " %" PRId32, node->frequency);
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

void writeBuildTrace(FILE *out, const LeafList *leaves, const HuffmanSteps *steps, int64_t wpl)
{
    // The list replayed: its entries in order, the merged nodes pushed at
    // the front, as the build did.
    const ListNode *list[256];
    int32_t n = leaves->count;
    for (int32_t i = 0; i < n; i++)
        list[i] = leaves->leaf[i];
    for (int32_t k = 0; k < steps->passes; k++) {
        const HuffmanPass *pass = &steps->pass[k];
        std::fputs("list", out);
        for (int32_t i = 0; i < n; i++) {
            std::fputs(i == 0 ? " " : ", ", out);
            putEntry(out, list[i], steps);
        }
        std::fputs("\nmerge ", out);
        putEntry(out, pass->first, steps);
        std::fputs(" + ", out);
        putEntry(out, pass->second, steps);
        std::fputs(" = ", out);
        putEntry(out, pass->combined, steps);
        std::putc('\n', out);
        removeFrom(list, &n, pass->first);
        removeFrom(list, &n, pass->second);
        for (int32_t i = n; i > 0; i--)
            list[i] = list[i - 1];
        list[0] = pass->combined;
        n++;
    }
    for (int32_t i = 0; i < leaves->count; i++) {
        const ListNode *leaf = leaves->leaf[i];
        std::fputs("code ", out);
        putName(out, leaf, steps);
        std::fprintf(out, " %s\n", leaf->code[0] != '\0' ? leaf->code : "-");
    }
    std::fprintf(out, "weighted path length %" PRId64 "\n", wpl);
}
