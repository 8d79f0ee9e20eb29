#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "input.h"
#include "test_support.h"

namespace {

// The list as "byte count@position " for each entry, in list order.
std::string entries(const ListNode *head)
{
    std::string s;
    for (; head != nullptr; head = head->next)
        s += static_cast<char>(head->c) + std::to_string(head->frequency) + '@' + std::to_string(head->order) + ' ';
    return s;
}

// A pipe's reading end that holds bytes and then ends.
int pipeWith(const std::string &bytes)
{
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    return ends[0];
}

std::string textOf(const TextBuffer &text)
{
    return {reinterpret_cast<const char *>(text.bytes), text.length};
}

TEST(ReadInput, PositionsCarryAcrossReadBlocks)
{
    std::string input(200000, 'a');
    input[70000] = 'b';
    input += 'c';
    int fd = fileWith(input);
    ListNode *head = nullptr;
    int32_t order = 0;
    TextBuffer text = {.bytes = nullptr, .length = 0, .room = 0};
    EXPECT_EQ(readInput(fd, &head, &order, &text), INPUT_EOF);
    close(fd);
    EXPECT_EQ(entries(head), "a199999@0 b1@70000 c1@200000 ");
    EXPECT_EQ(order, 200001);
    EXPECT_TRUE(textOf(text) == input);
    std::free(text.bytes);
    releaseList(head);
}

// Without a text to keep, the bytes are counted and nothing is stored.
TEST(ReadInput, CountsWithoutKeepingWhenThereIsNoText)
{
    int fd = fileWith("abracadabra");
    ListNode *head = nullptr;
    int32_t order = 0;
    EXPECT_EQ(readInput(fd, &head, &order, nullptr), INPUT_EOF);
    close(fd);
    EXPECT_EQ(order, 11);
    EXPECT_EQ(entries(head), "a5@0 b2@1 r2@2 c1@4 d1@6 ");
    releaseList(head);
}

struct LimitCase {
    const char *name;
    int32_t start;
    std::string input;
    InputEnd end;
    std::string kept; // the bytes counted and stored
};

class ReadInputLimit : public testing::TestWithParam<LimitCase> {};

// The 2,147,483,647th byte is the last that fits; the next is refused before
// it is counted or stored, so no count or position ever overflows.  A pipe
// shows no length beforehand: it is read up to the limit.
TEST_P(ReadInputLimit, StopsBeforeThePositionOverflows)
{
    const LimitCase &c = GetParam();
    int fd = pipeWith(c.input);
    ListNode *head = nullptr;
    int32_t order = c.start;
    TextBuffer text = {.bytes = nullptr, .length = 0, .room = 0};
    EXPECT_EQ(readInput(fd, &head, &order, &text), c.end);
    close(fd);
    EXPECT_EQ(order, c.start + static_cast<int32_t>(c.kept.size()));
    EXPECT_EQ(textOf(text), c.kept);
    int32_t counted = 0;
    for (ListNode *n = head; n != nullptr; n = n->next)
        counted += n->frequency;
    EXPECT_EQ(counted, static_cast<int32_t>(c.kept.size()));
    std::free(text.bytes);
    releaseList(head);
}

INSTANTIATE_TEST_SUITE_P(Limits, ReadInputLimit,
                         testing::Values(LimitCase{"LastBytesFit", INT32_MAX - 2, "ab", INPUT_EOF, "ab"},
                                         LimitCase{"OneTooMany", INT32_MAX - 2, "abc", INPUT_TOO_LONG, "ab"},
                                         LimitCase{"AlreadyFull", INT32_MAX, "a", INPUT_TOO_LONG, ""}),
                         CaseName());

// A file too long to count is refused before a byte of it is read; from
// where it stands, not from its start.
TEST(ReadInput, RefusesALongFileUnread)
{
    int fd = fileWith("xabc");
    lseek(fd, 1, SEEK_SET);
    TextBuffer text = {.bytes = nullptr, .length = 0, .room = 0};
    ListNode *head = nullptr;
    int32_t order = INT32_MAX - 2;
    EXPECT_EQ(readInput(fd, &head, &order, &text), INPUT_TOO_LONG);
    EXPECT_EQ(order, INT32_MAX - 2);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 1);
    order = INT32_MAX - 3;
    EXPECT_EQ(readInput(fd, &head, &order, &text), INPUT_EOF);
    EXPECT_EQ(textOf(text), "abc");
    close(fd);
    std::free(text.bytes);
    releaseList(head);
}

TEST(ReadInput, ReadFailureIsReportedNotTakenForTheEnd)
{
    int fd = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ListNode *head = nullptr;
    int32_t order = 0;
    EXPECT_EQ(readInput(fd, &head, &order, nullptr), INPUT_READ_FAIL);
    EXPECT_EQ(errno, EISDIR);
    close(fd);
}

} // namespace
