/*
 * Tests the Huffman routines from codes.h: taking the least frequent list entry, building a tree
 * from a frequency list, giving leaves bit-string codes, and summing weighted path length. Helpers
 * build lists in two ways: directly, as malloc'd leaves named 'a', 'b', ..., or by calling
 * insertNode once per byte. They also render a tree as a parenthesized string for comparison. Each
 * test frees what it builds with releaseList, releaseTree or std::free, matching the malloc in
 * makeNode.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "codes.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

ListNode *makeNode(const ListNode &value)
{
    // Nodes come from malloc so that std::free, as used on extracted nodes below, matches how they
    // were made.
    auto *node = static_cast<ListNode *>(std::malloc(sizeof(ListNode)));
    *node = value;
    return node;
}

// A list of leaves named 'a', 'b', ... with the given counts, front first.
ListNode *leaves(const std::vector<int32_t> &counts)
{
    ListNode *head = nullptr;
    // tail always points at the last next field, so each new leaf is appended and the list keeps
    // the order of counts.
    ListNode **tail = &head;
    char c = 'a';
    for (int32_t count : counts) {
        *tail = makeNode({.c = static_cast<unsigned char>(c++),
                          .frequency = count,
                          .order = 0,
                          .code = nullptr,
                          .parent = nullptr,
                          .left = nullptr,
                          .right = nullptr,
                          .next = nullptr});
        // Advancing to the new node's next field makes the following leaf link after it.
        tail = &(*tail)->next;
    }
    return head;
}

// The list of input, one insertNode call per byte.
ListNode *listOf(const std::string &input)
{
    ListNode *head = nullptr;
    int32_t order = 0;
    // Each byte's position in the input is passed as its order.
    for (unsigned char byte : input)
        insertNode(&head, byte, order++);
    return head;
}

ListNode *treeOf(const std::string &input)
{
    ListNode *head = listOf(input);
    // buildHuffmanTree replaces head with the tree's root, so the list head is not used
    // afterwards.
    return buildHuffmanTree(&head);
}

std::string names(const ListNode *head)
{
    std::string s;
    for (; head != nullptr; head = head->next)
        s += static_cast<char>(head->c);
    return s;
}

// A leaf is its byte; an internal node is "(left right)".
std::string shape(const ListNode *node)
{
    // A node with no children is a leaf; any other node is assumed to have both children, since
    // both are followed without a null check.
    if (node->left == nullptr && node->right == nullptr)
        return std::string(1, static_cast<char>(node->c));
    std::string s = "(";
    s += shape(node->left);
    s += ' ';
    s += shape(node->right);
    s += ')';
    return s;
}

struct ExtractCase {
    const char *name;
    std::vector<int32_t> counts;
    char taken;
    std::string left;
};

class ExtractMin : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractMin, TakesTheFrontmostLeastFrequentEntry)
{
    ListNode *head = leaves(GetParam().counts);
    ListNode *min = extractMin(&head);
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(min->c, GetParam().taken);
    // The entries left behind must keep their relative order. For example, with counts {3, 1, 2,
    // 1}, taking 'b' leaves "acd".
    EXPECT_EQ(names(head), GetParam().left);
    releaseList(head);
    // The extracted node is detached from the list, so releaseList does not reach it and it is
    // freed on its own.
    std::free(min);
}

INSTANTIATE_TEST_SUITE_P(Lists, ExtractMin,
                         testing::Values(ExtractCase{"OnlyEntry", {4}, 'a', ""},
                                         ExtractCase{"TieAtTheFront", {1, 2, 1}, 'a', "bc"},
                                         ExtractCase{"MinimumOnlyAtTheEnd", {3, 2, 1}, 'c', "ab"},
                                         ExtractCase{"MinimumInTheMiddle", {3, 1, 2, 1}, 'b', "acd"}),
                         CaseName());

TEST(ExtractMinEnds, EmptyListGivesNullAndStaysEmpty)
{
    ListNode *head = nullptr;
    EXPECT_EQ(extractMin(&head), nullptr);
    EXPECT_EQ(head, nullptr);
}

TEST(ExtractMinEnds, LastEntryTakenLeavesItsPredecessorLast)
{
    ListNode *head = leaves({2, 1});
    ListNode *min = extractMin(&head);
    EXPECT_EQ(head->next, nullptr);
    releaseList(head);
    std::free(min);
}

TEST(BuildHuffmanTree, EmptyListGivesNoTree)
{
    ListNode *head = nullptr;
    EXPECT_EQ(buildHuffmanTree(&head), nullptr);
    EXPECT_EQ(head, nullptr);
}

TEST(BuildHuffmanTree, SingleEntryIsTheRootUnchanged)
{
    ListNode *head = leaves({7});
    ListNode *leaf = head;
    EXPECT_EQ(buildHuffmanTree(&head), leaf);
    EXPECT_EQ(head, leaf);
    EXPECT_EQ(leaf->left, nullptr);
    EXPECT_EQ(leaf->right, nullptr);
    EXPECT_EQ(leaf->frequency, 7);
    releaseTree(leaf);
}

struct ShapeCase {
    const char *name;
    std::string input;
    std::string shape;
};

class TreeShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(TreeShape, FollowsTheSelectionOrder)
{
    const std::string &input = GetParam().input;
    ListNode *head = listOf(input);
    ListNode *root = buildHuffmanTree(&head);
    ASSERT_NE(root, nullptr);
    // Building collapses the list into a single entry, the root, which must have no next and whose
    // count is the total number of bytes.
    EXPECT_EQ(head, root);
    EXPECT_EQ(shape(root), GetParam().shape);
    EXPECT_EQ(root->next, nullptr);
    EXPECT_EQ(root->frequency, static_cast<int32_t>(input.size()));
    releaseTree(root);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TreeShape,
                         testing::Values(ShapeCase{"TwoEqualLeavesEarlierLeft", "ab", "(a b)"},
                                         ShapeCase{"RarerLaterLeafLeft", "bba", "(a b)"},
                                         ShapeCase{"InternalBeforeEqualLeaf", "aabbbc", "((c a) b)"},
                                         ShapeCase{"NewerInternalBeforeOlder", "abcd", "((c d) (a b))"},
                                         ShapeCase{"Abracadabra", "abracadabra", "(a (r ((c d) b)))"}),
                         CaseName());

TEST(GenerateCodes, LeafAndTableHoldSeparateCopiesOfThePath)
{
    ListNode *root = treeOf("aabbbc");
    // code is scratch space for the path being built. lookup is indexed by byte value and
    // zero-filled, so bytes without a leaf stay null.
    char code[256] = {};
    char *lookup[256] = {};
    generateCodes(root, code, 0, lookup);

    // In "((c a) b)", a left step adds '0' and a right step adds '1', giving c "00", a "01" and b
    // "1".
    const ListNode *c = root->left->left, *a = root->left->right, *b = root->right;
    EXPECT_STREQ(c->code, "00");
    EXPECT_STREQ(a->code, "01");
    EXPECT_STREQ(b->code, "1");
    EXPECT_EQ(root->code, nullptr);
    EXPECT_EQ(root->left->code, nullptr);
    for (const ListNode *leaf : {a, b, c}) {
        EXPECT_STREQ(lookup[leaf->c], leaf->code);
        // The table holds its own copy, not the leaf's pointer, so the test frees each lookup
        // entry separately from the tree.
        EXPECT_NE(lookup[leaf->c], leaf->code);
    }
    int set = 0;
    for (char *s : lookup) {
        // Three non-null entries mean only the three leaves were written, and no internal node
        // was.
        set += s != nullptr;
        std::free(s);
    }
    EXPECT_EQ(set, 3);
    releaseTree(root);
}

TEST(GenerateCodes, SingleLeafGetsTheEmptyCodeNotNull)
{
    ListNode *root = leaves({3});
    char code[256] = {};
    char *lookup[256] = {};
    generateCodes(root, code, 0, lookup);
    // With no edges, the root's path is empty, which gives "" rather than null.
    EXPECT_STREQ(root->code, "");
    EXPECT_STREQ(lookup[static_cast<unsigned char>('a')], "");
    std::free(lookup[static_cast<unsigned char>('a')]);
    releaseTree(root);
}

TEST(CalculateWeightedPathLength, SumsCountTimesDepth)
{
    EXPECT_EQ(calculateWeightedPathLength(nullptr, 0), 0);
    ListNode *single = leaves({9});
    EXPECT_EQ(calculateWeightedPathLength(single, 0), 0);
    releaseTree(single);

    ListNode *root = treeOf("aabbbc");
    // c (1) and a (2) sit at depth 2 and b (3) at depth 1: 1·2 + 2·2 + 3·1 = 9.
    EXPECT_EQ(calculateWeightedPathLength(root, 0), 9);
    releaseTree(root);
}

TEST(CalculateWeightedPathLength, DoesNotWrapPastThirtyTwoBits)
{
    // Leaves holding 2^31 - 1 bytes in all, at depth 2: twice that is past 2^31.
    ListNode *list = leaves({1 << 30, (1 << 30) - 1});
    ListNode *root = buildHuffmanTree(&list);
    // This wraps the tree one level lower beside a new leaf of count 1. The sum becomes 2·(2^31 −
    // 1) + 1·1, which only a result wider than 32 bits can hold.
    ListNode *deeper = makeNode({.c = 0,
                                 .frequency = 0,
                                 .order = 0,
                                 .code = nullptr,
                                 .parent = nullptr,
                                 .left = root,
                                 .right = leaves({1}),
                                 .next = nullptr});
    EXPECT_EQ(calculateWeightedPathLength(deeper, 0), int64_t{2} * ((int64_t{1} << 31) - 1) + 1);
    // Freeing deeper releases the built tree and the extra leaf along with it.
    releaseTree(deeper);
}

} // namespace
