#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "input.h"
#include "list_support.h"
#include "test_support.h"

namespace {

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

// The list that insertBytes builds from input given in pieces of the sizes
// listed, in turn, the last size repeated to the end.
std::string inPieces(const std::string &input, const std::vector<size_t> &sizes, int32_t start = 0)
{
    ListNode *head = nullptr;
    int32_t order = start;
    size_t at = 0;
    for (size_t k = 0; at < input.size(); k++) {
        size_t n = std::min(sizes[std::min(k, sizes.size() - 1)], input.size() - at);
        EXPECT_TRUE(insertBytes(&head, reinterpret_cast<const unsigned char *>(input.data()) + at, n, &order));
        at += n;
    }
    EXPECT_EQ(order, start + static_cast<int32_t>(input.size()));
    std::string list = entries(head);
    releaseList(head);
    return list;
}

class InsertBytes : public testing::TestWithParam<WalkCase> {};

// However the bytes are taken together, the list is the one that one
// insertNode call per byte builds: entries, order, counts and positions.
TEST_P(InsertBytes, BuildsTheListOfOneCallPerByte)
{
    const std::string &input = GetParam().input;
    const std::string expected = byEachByte(input);
    EXPECT_EQ(inPieces(input, {input.size() + 1}), expected) << "in one piece";
    EXPECT_EQ(inPieces(input, {1}), expected) << "a byte at a time";
    EXPECT_EQ(inPieces(input, {255, 257, 3, 513}), expected) << "in uneven pieces";
    EXPECT_EQ(inPieces(input, {input.size() + 1}, 1000), byEachByte(input, 1000)) << "from position 1000";
}

// count bytes of filler with one byte of another value at position at.
std::string oneNewAt(size_t count, size_t at)
{
    std::string s(count, 'a');
    s[at] = 'b';
    return s;
}

std::string everyValue(size_t from)
{
    std::string s;
    for (size_t b = 0; b < 256; b++)
        s += static_cast<char>((from + b * 7) % 256);
    return s;
}

std::string randomBytes(uint32_t seed, size_t n, int values)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, values - 1);
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(200 + pick(random));
    return s;
}

std::vector<WalkCase> walkCases()
{
    return {{"Empty", ""},
            {"Short", "hello\n"},
            {"EveryValueInOneGroup", everyValue(0)},
            {"EveryValueAfterAGroupOfOne", std::string(256, 'x') + everyValue(3)},
            {"EveryValueAcrossTwoGroups", std::string(100, 'x') + everyValue(5) + "tail"},
            {"NewValuesLateInEachGroup", repeat(std::string(255, 'q') + "\x01", 3) + "\x02"},
            {"RandomFewValues", randomBytes(1, 5000, 3)},
            {"RandomManyValues", randomBytes(2, 20000, 256)},
            {"RandomSkewed", randomBytes(3, 3000, 40) + randomBytes(4, 3000, 200)}};
}

INSTANTIATE_TEST_SUITE_P(Inputs, InsertBytes, testing::ValuesIn(walkCases()), CaseName());

// A new value at every position of the first, second and third groups
// (of up to 256 bytes), and of the bytes after the last whole one.
TEST(InsertBytesGroups, NewValueAtEveryPosition)
{
    for (size_t at = 0; at < 800; at++) {
        const std::string input = oneNewAt(800, at);
        EXPECT_EQ(inPieces(input, {input.size()}), byEachByte(input)) << "new value at " << at;
    }
}

// The 2^31st position falls inside a group: the bytes before it are
// counted, exactly, and it and the rest are not.
TEST(InsertBytesLimit, LimitInsideAGroup)
{
    const std::string input = randomBytes(5, 1000, 256);
    for (size_t fit : {size_t{0}, size_t{1}, size_t{100}, size_t{255}, size_t{256}, size_t{257}, size_t{999}}) {
        ListNode *head = nullptr;
        int32_t start = INT32_MAX - static_cast<int32_t>(fit);
        int32_t order = start;
        EXPECT_FALSE(insertBytes(&head, reinterpret_cast<const unsigned char *>(input.data()), input.size(), &order));
        EXPECT_EQ(order, INT32_MAX);
        EXPECT_EQ(entries(head), byEachByte(input.substr(0, fit), start)) << fit << " bytes fit";
        releaseList(head);
    }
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
    EXPECT_EQ(entries(head), "97:199999@0 98:1@70000 99:1@200000 ");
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
    EXPECT_EQ(entries(head), "97:5@0 98:2@1 114:2@2 99:1@4 100:1@6 ");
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
