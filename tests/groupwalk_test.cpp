// The group walk against the plain insertNode on the same bytes.  Built
// three times: as the programs build it (AVX2 where the processor has it),
// without the wide path (SSE2), and with neither (every byte walks alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "freqlist.h"
#include "groupwalk.h"
#include "list_support.h"
#include "test_support.h"

namespace {

// The bytes a walk of groups counts of n: none where every byte walks
// alone, else every whole batch of 256.
size_t grouped(size_t n)
{
#if defined(__SSE2__) && !defined(INPUT_BYTEWISE_WALK)
    return n - n % 256;
#else
    (void)n;
    return 0;
#endif
}

// The list that insertGroups builds, insertNode counting what it leaves,
// from input given in pieces of the sizes listed, in turn, the last size
// repeated to the end.
std::string inGroups(const std::string &input, const std::vector<size_t> &sizes, int32_t start = 0)
{
    ListNode *head = nullptr;
    int32_t order = start;
    size_t at = 0;
    for (size_t k = 0; at < input.size(); k++) {
        size_t n = std::min(sizes[std::min(k, sizes.size() - 1)], input.size() - at);
        const auto *bytes = reinterpret_cast<const unsigned char *>(input.data()) + at;
        size_t counted = insertGroups(&head, bytes, n, order);
        EXPECT_EQ(counted, grouped(n)) << "piece at " << at;
        for (size_t i = counted; i < n; i++)
            insertNode(&head, bytes[i], order + static_cast<int32_t>(i));
        order += static_cast<int32_t>(n);
        at += n;
    }
    std::string list = entries(head);
    releaseList(head);
    return list;
}

class GroupWalk : public testing::TestWithParam<WalkCase> {};

// However the bytes are taken together, the list is the one that one
// insertNode call per byte builds: entries, order, counts and positions.
TEST_P(GroupWalk, BuildsTheListOfOneCallPerByte)
{
    const std::string &input = GetParam().input;
    const std::string expected = byEachByte(input);
    EXPECT_EQ(inGroups(input, {input.size() + 1}), expected) << "in one piece";
    EXPECT_EQ(inGroups(input, {256}), expected) << "a batch at a time";
    EXPECT_EQ(inGroups(input, {700, 257, 4096, 1000}), expected) << "in uneven pieces";
    EXPECT_EQ(inGroups(input, {input.size() + 1}, 1000), byEachByte(input, 1000)) << "from position 1000";
}

// n bytes drawn from the values first to first + values - 1, the value at
// rank r about 1/(r + 1) as often as the first: a text's law, which sends
// bytes to every stretch of the list.
std::string skewed(uint32_t seed, size_t n, int first, int values)
{
    std::mt19937 random(seed);
    std::vector<double> weights(static_cast<size_t>(values));
    for (int r = 0; r < values; r++)
        weights[static_cast<size_t>(r)] = 1.0 / (r + 1);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(first + pick(random));
    return s;
}

std::string uniform(uint32_t seed, size_t n, int first, int values)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, values - 1);
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(first + pick(random));
    return s;
}

// Each of count values from first once, in turn: a list of count entries.
std::string values(int first, int count)
{
    std::string s;
    for (int v = 0; v < count; v++)
        s += static_cast<char>(first + v);
    return s;
}

// A list of 150 entries, then bytes of its last entries only, which pass
// every stretch of it and wait, with two new values among them, the
// second twice as common as the first, that first occur far apart.
std::string newValuesWhileWaiting()
{
    std::string s = values(0, 150);
    std::string tail = uniform(7, 5000, 130, 20);
    tail[700] = static_cast<char>(200);
    tail[3100] = static_cast<char>(201);
    tail[3101] = static_cast<char>(201);
    tail[4000] = static_cast<char>(200);
    return s + tail;
}

// A new value in the last byte of a batch and in the first of the next,
// after a list long enough that bytes wait in every stretch.
std::string newValuesAtBatchEdges()
{
    std::string s = values(0, 120) + skewed(8, 1000 - 120, 0, 120);
    s += skewed(9, 1023 - s.size(), 0, 120) + static_cast<char>(250);
    s += static_cast<char>(251) + skewed(10, 2000, 0, 120) + static_cast<char>(252);
    return s;
}

std::vector<WalkCase> walkCases()
{
    return {{"Empty", ""},
            {"ShorterThanABatch", "hello, world\n"},
            {"OneValue", std::string(1000, 'a')},
            {"EveryValueInOneBatch", values(0, 256)},
            {"EveryValueAfterAByte", "x" + values(0, 256) + values(0, 256)},
            {"FewValues", uniform(1, 5000, 60, 3)},
            {"TextLike", skewed(2, 30000, 32, 90)},
            {"ListGrowsThroughout", skewed(3, 40000, 0, 256)},
            {"RandomBytes", uniform(4, 40000, 0, 256)},
            {"LastStretchOnly", values(0, 200) + uniform(5, 20000, 120, 80)},
            {"NewValuesWhileWaiting", newValuesWhileWaiting()},
            {"NewValuesAtBatchEdges", newValuesAtBatchEdges()},
            {"NewValueEveryFewBatches",
             repeat(values(0, 16), 8) + skewed(6, 3000, 0, 16) + values(16, 240) + uniform(11, 3000, 0, 256)}};
}

INSTANTIATE_TEST_SUITE_P(Inputs, GroupWalk, testing::ValuesIn(walkCases()), CaseName());

// A new value at every position of a run of batches, after a list long
// enough that the bytes before it wait in each stretch.
TEST(GroupWalkNewValue, AtEveryPosition)
{
    const std::string before = values(0, 130) + skewed(12, 1200 - 130, 0, 130);
    for (size_t at = 0; at < 1300; at += 7) {
        std::string input = before + skewed(13, 1300, 0, 130);
        input[before.size() + at] = static_cast<char>(255);
        EXPECT_EQ(inGroups(input, {input.size()}), byEachByte(input)) << "new value at " << at;
    }
}

// Positions up to the largest a count may take: the last byte's is
// 2147483646.
TEST(GroupWalkLimit, CountsUpToTheLastPosition)
{
    const std::string input = skewed(14, 5000, 0, 200);
    int32_t start = INT32_MAX - static_cast<int32_t>(input.size());
    EXPECT_EQ(inGroups(input, {input.size()}, start), byEachByte(input, start));
}

} // namespace
