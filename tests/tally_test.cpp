/*
 * Unit tests of the list functions. count builds a list by calling insertNode once per byte with a
 * rising position, and payloads flattens each node into text. The tests check that sortList ranks
 * by count, then by earlier first position, and keeps the same nodes in the same chain order, and
 * that printList escapes only the line feed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tally.h"

using namespace std::string_literals;

namespace {

// The list of input, one insertNode call per byte.
ListNode *count(const std::string &input)
{
    ListNode *head = nullptr;
    // Positions start at 0, so each node keeps its byte's first position; for "hello\n", 'o' is at
    // 4.
    int32_t order = 0;
    for (unsigned char byte : input)
        insertNode(&head, byte, order++);
    return head;
}

// Each node becomes byte, count, '@', first position and a space: 'b' twice, first at 0, gives
// "b2@0 ".
std::string payloads(const ListNode *head)
{
    std::string s;
    for (; head != nullptr; head = head->next) {
        s += static_cast<char>(head->c);
        s += std::to_string(head->frequency);
        s += '@';
        s += std::to_string(head->order);
        s += ' ';
    }
    return s;
}

TEST(SortList, MovesPayloadsAndKeepsTheChain)
{
    ListNode *head = count("ba\0ab\n"s);
    std::vector<ListNode *> chain;
    for (ListNode *n = head; n != nullptr; n = n->next)
        chain.push_back(n);

    ListNode *before = head;
    sortList(&head);

    // The head and the node addresses stay the same, so sorting must exchange the nodes' payloads
    // rather than relink them.
    EXPECT_EQ(head, before);
    std::vector<ListNode *> after;
    for (ListNode *n = head; n != nullptr; n = n->next)
        after.push_back(n);
    EXPECT_EQ(after, chain);
    EXPECT_EQ(payloads(head), "b2@0 a2@1 "s + '\0' + "1@2 \n1@5 ");
    releaseList(head);
}

TEST(SortList, TiesGoToTheEarlierFirstOccurrenceWhereverTheyStand)
{
    // Counts 1,3,2,3,1: both threes rank before the two, the earlier three first.
    ListNode *head = count("abcdbcdbd"
                           "e");
    sortList(&head);
    EXPECT_EQ(payloads(head), "b3@1 d3@3 c2@2 a1@0 e1@9 ");
    releaseList(head);
}

TEST(SortList, EmptyListStaysEmpty)
{
    ListNode *head = nullptr;
    sortList(&head);
    EXPECT_EQ(head, nullptr);
}

TEST(PrintList, EscapesOnlyTheLineFeed)
{
    ListNode *head = count("\n\r\0\x80\t"s);
    char *text = nullptr;
    size_t size = 0;
    // fclose must come before text and size are read, because it flushes the stream into them.
    FILE *out = open_memstream(&text, &size);
    printList(head, out);
    std::fclose(out);
    EXPECT_EQ(std::string(text, size), "'\\n' 1\n'\r' 1\n'\0' 1\n'\x80' 1\n'\t' 1\n"s);
    std::free(text);
    releaseList(head);
}

} // namespace
