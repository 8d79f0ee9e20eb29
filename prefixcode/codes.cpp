/*
 * Turns a built code tree into per-byte codes and its weighted path length, and runs one whole
 * prefixcode pass: read input into the list, build the tree, code its leaves, weigh it, then write
 * the report. The steps must run in that order, since generateCodes needs the tree and writeReport
 * needs both lookup and the weight. Only the lookup copies and the kept text are freed here.
 */
#include "codes.h"

#include <cstdlib>
#include <cstring>

#include "input.h"
#include "report.h"
#include "util.h"

// Each call allocates its own copy, so node->code and lookup[c] can be freed separately.
static char *copyCode(const char *code, int32_t length)
{
    char *s = static_cast<char *>(emalloc(static_cast<size_t>(length) + 1));
    std::memcpy(s, code, static_cast<size_t>(length));
    s[length] = '\0';
    return s;
}

void generateCodes(ListNode *node, char code[256], int32_t length, char *lookup[256], const BuildWatch *watch)
{
    // An empty input gives a null tree, so no byte gets a code.
    if (node == nullptr)
        return;
    // A lone leaf at the root gets length 0, the empty code.
    if (node->left == nullptr && node->right == nullptr) {
        node->code = copyCode(code, length);
        lookup[node->c] = copyCode(code, length);
        tell(watch, {.kind = BUILD_CODED, .leaf = node, .depth = length});
        return;
    }
    // code is one shared buffer. Each branch overwrites position length, and copyCode adds the
    // terminator.
    code[length] = '0';
    generateCodes(node->left, code, length + 1, lookup, watch);
    code[length] = '1';
    generateCodes(node->right, code, length + 1, lookup, watch);
}

int64_t calculateWeightedPathLength(const ListNode *node, int32_t depth, const BuildWatch *watch)
{
    int64_t total = 0;
    // For example, a leaf of count 3 at depth 2 adds 6; a null node adds 0.
    if (node != nullptr && node->left == nullptr && node->right == nullptr)
        total = int64_t{node->frequency} * depth;
    else if (node != nullptr)
        total = calculateWeightedPathLength(node->left, depth + 1, watch) +
                calculateWeightedPathLength(node->right, depth + 1, watch);
    // Only the outermost call reports the total.
    if (depth == 0)
        tell(watch, {.kind = BUILD_WEIGHED, .leaf = node, .total = total});
    return total;
}

static void releaseCodes(char *lookup[256])
{
    for (int c = 0; c < 256; c++)
        std::free(lookup[c]);
}

bool prefixcode(int in, FILE *out, const PrefixcodeWatch *watch)
{
    // What was read before a failed read is still coded and reported.
    ListNode *head = nullptr;
    TextBuffer text = {.bytes = nullptr, .length = 0, .room = 0};
    bool read = readWholeInput(in, &head, out != nullptr ? &text : nullptr, watch->insert);

    // Zeroed, so the free calls in releaseCodes do nothing for bytes that never appeared.
    char *lookup[256] = {};
    char code[256] = {};
    ListNode *huffmanTree = buildHuffmanTree(&head, watch->build);
    generateCodes(huffmanTree, code, 0, lookup, watch->build);
    // The last allocation is behind: a run that ends for want of memory
    // has written nothing.
    int64_t wpl = calculateWeightedPathLength(huffmanTree, 0, watch->build);
    if (out != nullptr)
        writeReport(out, &text, lookup, wpl);
    releaseCodes(lookup);
    std::free(text.bytes);
    return read;
}
