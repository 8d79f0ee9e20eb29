// prefixcode: writes standard input in its own Huffman code, echoes it, and
// gives the weighted path length of the code tree.
#include <cstdio>
#include <cstdlib>

#include "buildtrace.h"
#include "cli.h"
#include "huffman.h"
#include "report.h"
#include "steps.h"
#include "treedot.h"
#include "util.h"

static const Interface prefixcodeInterface = {
    .name = "prefixcode",
    .help = "usage: prefixcode < FILE\n"
            "       prefixcode --trace < FILE\n"
            "       prefixcode --dot < FILE\n"
            "       prefixcode --steps < FILE\n"
            "\n"
            "Builds a Huffman code for the bytes of standard input and writes to\n"
            "standard output the input in that code (the characters 0 and 1), a line\n"
            "feed, the input up to its first NUL byte, a line feed and the weighted\n"
            "path length of the code tree, with no final line feed.\n"
            "\n"
            "  --trace    show the build of the tree step by step, each leaf's code\n"
            "             and the weighted path length instead\n"
            "  --dot      write the code tree as a Graphviz digraph instead\n"
            "  --steps    write a Graphviz digraph for each step of the build instead:\n"
            "             the leaves, then the forest after each merge, marked\n"
            "  --help     show this text\n"
            "  --version  show the version\n"
            "\n"
            "Exit status: 0 when the answer is written; 1 when input, output or\n"
            "memory fails or the input is longer than 2147483647 bytes, with one line\n"
            "on standard error; 2 for an argument it does not take.\n"
            "\n"
            "Examples: printf 'aabbbc' | prefixcode --dot | dot -Tsvg > tree.svg\n"
            "          printf 'aabbbc' | prefixcode --steps | dot -Tsvg -O\n"
            "See prefixcode(1) for more.\n",
};

static void releaseCodes(char *lookup[256])
{
    for (int c = 0; c < 256; c++)
        std::free(lookup[c]);
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&prefixcodeInterface, argc, argv);

    // What was read before a failed read is still coded and reported.  Only
    // the answer echoes the text: the tree and its build need no copy.
    ListNode *head = nullptr;
    TextBuffer text = {.bytes = nullptr, .length = 0, .room = 0};
    bool read = readStandardInput(&head, mode == MODE_ANSWER ? &text : nullptr);

    char *lookup[256] = {};
    char code[256] = {};
    // A trace and the steps watch the build, which they write once it is
    // over.
    HuffmanSteps passes = {};
    LeafList leaves = {};
    const BuildWatch recorded = {.merged = recordPass, .context = &passes};
    if (mode == MODE_TRACE || mode == MODE_STEPS) {
        collectLeaves(head, &leaves);
        watchHuffmanBuild(&recorded);
    }
    ListNode *huffmanTree = buildHuffmanTree(&head);
    generateCodes(huffmanTree, code, 0, lookup);
    // The last allocation is behind: a run that ends for want of memory
    // has written nothing.
    int64_t wpl = calculateWeightedPathLength(huffmanTree, 0);
    if (mode == MODE_DOT)
        writeTreeDot(stdout, huffmanTree);
    else if (mode == MODE_TRACE)
        writeBuildTrace(stdout, &leaves, &passes, wpl);
    else if (mode == MODE_STEPS)
        warnStepsLeftOut(writeBuildSteps(stdout, &leaves, &passes));
    else
        writeReport(stdout, &text, lookup, wpl);
    releaseCodes(lookup);
    std::free(text.bytes);
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
