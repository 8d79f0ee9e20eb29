/*
 * Tests the station table, which keeps each name's entry and its list of arcs. Every test fills a
 * table of room for 10 through find_or_create_head, which reallocates heads as it grows and
 * updates size. The tests then read names back through name_of and walk arcs through add. The
 * fixture and the parameterised cases both compare each lookup's index with where a plain search
 * would find the name, and end with release_table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "table.h"
#include "test_support.h"

namespace {

// A table as its owner holds it: room for 10 entries to start with.
class Table : public testing::Test {
  protected:
    // Room for 10 entries, matching grown_room(0), so the first growth is due at size 10.
    Head *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int32_t size = 0;

    // Frees whatever heads points to at the end, which after growth may be a different block from
    // the one allocated above.
    ~Table() override
    {
        release_table(heads, size);
    }

    Head *lookup(const std::string &name)
    {
        // May reallocate heads and increment size, so no Head pointer taken before this call stays
        // valid after it.
        return find_or_create_head(&heads, &size, name.c_str());
    }

    int32_t indexOf(const std::string &name)
    {
        // The lookup runs first, in its own statement, so the subtraction below uses heads after
        // any reallocation.
        Head *entry = lookup(name);
        return static_cast<int32_t>(entry - heads);
    }
};

// Names in list order, newest first, since add_arc prepends.
std::vector<std::string> neighbours(const Head *entry)
{
    std::vector<std::string> names;
    for (const arc *a = entry->add; a != nullptr; a = a->next)
        names.push_back(name_of(a->name1));
    return names;
}

TEST(GrownRoom, GrowsByTenWhenTheFirstEleventhAndTwentyFirstNamesArrive)
{
    // Pairs of size and expected room: size plus ten when size is a multiple of ten (0 gives 10,
    // 10 gives 20), and 0 otherwise, meaning no growth.
    const int32_t expected[][2] = {{0, 10}, {1, 0}, {9, 0}, {10, 20}, {11, 0}, {19, 0}, {20, 30}, {21, 0}, {30, 40}};
    for (const auto &[size, room] : expected)
        EXPECT_EQ(grown_room(size), room) << "size " << size;
}

TEST_F(Table, KnownNameIsFoundWithoutChange)
{
    ASSERT_EQ(indexOf("Park"), 0);
    ASSERT_EQ(indexOf("Harbor"), 1);
    // Finding a known name must neither add an entry nor move the block.
    Head *before = heads;
    EXPECT_EQ(indexOf("Park"), 0);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(heads, before);
}

TEST_F(Table, EntriesKeepIndexNameAndListAcrossResizes)
{
    // 25 names cross the growths at sizes 10 and 20, and each entry gets one arc whose distance is
    // its own index.
    for (int i = 0; i < 25; i++)
        add_arc(lookup("S" + std::to_string(i)), ("N" + std::to_string(i)).c_str(), static_cast<float>(i));
    ASSERT_EQ(size, 25);
    for (int i = 0; i < 25; i++) {
        EXPECT_STREQ(name_of(heads[i].name), ("S" + std::to_string(i)).c_str());
        EXPECT_EQ(neighbours(&heads[i]), std::vector<std::string>{"N" + std::to_string(i)});
        EXPECT_EQ(heads[i].add->dist, static_cast<float>(i));
        EXPECT_EQ(indexOf("S" + std::to_string(i)), i);
    }
    EXPECT_EQ(size, 25);
}

TEST_F(Table, NamesAreComparedWholeAndExactly)
{
    const std::string name19 = "ABCDEFGHIJKLMNOPQRS";
    const std::string name40 = name19 + name19 + "TU";
    // The names differ by case, by a trailing byte, or by being a prefix of another at 18, 19, 39
    // and 40 bytes, so that no prefix match is taken for a whole one.
    const std::string names[] = {"Mill", "mill", "Mills", name19, name40, name40.substr(0, 39), name19.substr(0, 18)};
    for (int32_t i = 0; i < 7; i++)
        EXPECT_EQ(indexOf(names[i]), i) << names[i];
    for (int32_t i = 0; i < 7; i++) {
        EXPECT_EQ(indexOf(names[i]), i) << names[i];
        EXPECT_EQ(name_of(heads[i].name), names[i]);
    }
    EXPECT_EQ(size, 7);
}

// Fields are compared in groups of entries and in two parts: a name that
// differs from another in one byte only, wherever that byte is and wherever
// either stands in the table, is still told apart, and found where it is.
TEST_F(Table, NamesDifferingInOneByteAnywhereStayApart)
{
    const std::string base = "ABCDEFGHIJKLMNOPQRS"; // 19 bytes
    // 21 names: the 19-byte base, its 18-byte prefix, and one copy per position with that byte
    // changed to z.
    std::vector<std::string> names = {base, base.substr(0, 18)};
    for (size_t at = 0; at < base.size(); at++) {
        names.push_back(base);
        names.back()[at] = 'z';
    }
    for (size_t i = 0; i < names.size(); i++)
        ASSERT_EQ(indexOf(names[i]), static_cast<int32_t>(i)) << names[i];
    // Looked up again from the last entry back, so each name is sought after all the others are
    // present.
    for (size_t i = names.size(); i-- > 0;)
        EXPECT_EQ(indexOf(names[i]), static_cast<int32_t>(i)) << names[i];
    EXPECT_EQ(size, static_cast<int32_t>(names.size()));
}

// Up to 19 bytes a name lives in its record; from 20 it is kept whole on the
// heap, and names alike in their first 19 or 20 bytes stay apart.
TEST_F(Table, NamesMoveToTheHeapAtTwentyBytes)
{
    const std::string base = "ABCDEFGHIJKLMNOPQRS"; // 19 bytes
    const std::string names[] = {base, base + "T", base + "U", base + "TV"};
    for (int32_t i = 0; i < 4; i++) {
        add_arc(lookup(names[i]), names[i].c_str(), 1.0f);
    }
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(indexOf(names[i]), i);
        // is_long must be true for exactly the names of 20 bytes or more.
        EXPECT_EQ(is_long(heads[i].name), names[i].size() > 19) << names[i];
        EXPECT_EQ(name_of(heads[i].name), names[i]);
        EXPECT_EQ(neighbours(&heads[i]), std::vector<std::string>{names[i]});
    }
    EXPECT_EQ(size, 4);
}

TEST_F(Table, AddArcPrependsAndKeepsDuplicates)
{
    Head *entry = lookup("A");
    for (const char *name : {"B", "C", "D", "C"})
        add_arc(entry, name, 1.0f);
    // Four adds of B, C, D, C come back reversed, and the repeated C stays twice.
    EXPECT_EQ(neighbours(entry), (std::vector<std::string>{"C", "D", "C", "B"}));
    add_arc(entry, "A neighbour whose name is longer than nineteen bytes", 2.5f);
    EXPECT_EQ(neighbours(entry).front(), "A neighbour whose name is longer than nineteen bytes");
}

struct LookupCase {
    const char *name;
    std::vector<std::string> table; // the names already in the table, in order
    std::string name1, name2;       // looked up in turn
};

class FindOrCreateHead : public testing::TestWithParam<LookupCase> {};

// The names of heads[0..size), in order.
std::vector<std::string> namesOf(const Head *heads, int32_t size)
{
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; i++)
        names.emplace_back(name_of(heads[i].name));
    return names;
}

// Each lookup gives the entry that a plain search from entry 0, name by
// name, finds, or a new last entry: whatever the scan compares at once.
TEST_P(FindOrCreateHead, FindsWhatAPlainSearchFinds)
{
    const LookupCase &c = GetParam();
    Head *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int32_t size = 0;
    for (const std::string &name : c.table)
        find_or_create_head(&heads, &size, name.c_str());
    for (const std::string &name : {c.name1, c.name2}) {
        std::vector<std::string> before = namesOf(heads, size);
        // The position of the name among the existing entries, or before.size() when it is absent,
        // which is where a new entry goes.
        auto plain = static_cast<int32_t>(std::find(before.begin(), before.end(), name) - before.begin());
        auto index = static_cast<int32_t>(find_or_create_head(&heads, &size, name.c_str()) - heads);
        EXPECT_EQ(index, plain) << name;
        // size grows by one only when the name was absent.
        EXPECT_EQ(size, plain == static_cast<int32_t>(before.size()) ? plain + 1 : static_cast<int32_t>(before.size()));
        EXPECT_EQ(name_of(heads[index].name), name);
    }
    release_table(heads, size);
}

// Both names exceed 19 bytes, so they are held on the heap.
const std::string longA = "A-name-longer-than-nineteen-bytes", longB = "B-name-longer-than-nineteen-bytes";

// S0, S1, ... S(n-1), then the names of more.
std::vector<std::string> stations(int n, const std::vector<std::string> &more = {})
{
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(n) + more.size());
    for (int i = 0; i < n; i++)
        names.push_back("S" + std::to_string(i));
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// BothNewAcrossAResize starts at size 9: N1 makes size 10, and N2 then finds size a multiple of
// ten and forces a reallocation mid-case.
INSTANTIATE_TEST_SUITE_P(
    Tables, FindOrCreateHead,
    testing::Values(
        LookupCase{"BothNewInAnEmptyTable", stations(0), "A", "B"}, LookupCase{"SameNewName", stations(3), "A", "A"},
        LookupCase{"SameKnownName", stations(9), "S4", "S4"}, LookupCase{"FirstBeforeSecond", stations(9), "S2", "S7"},
        LookupCase{"SecondBeforeFirst", stations(9), "S7", "S2"},
        LookupCase{"NeighboursInOneGroup", stations(8), "S5", "S4"}, LookupCase{"KnownThenNew", stations(9), "S8", "N"},
        LookupCase{"NewThenKnown", stations(9), "N", "S0"}, LookupCase{"BothNewAcrossAResize", stations(9), "N1", "N2"},
        LookupCase{"LastEntries", stations(23), "S22", "S21"},
        LookupCase{"EitherSideOfAGroupsEnd", stations(17), "S7", "S8"},
        LookupCase{"LastOfTheSecondGroup", stations(17), "S15", "S16"},
        LookupCase{"NineteenBytes", stations(5), "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRT"},
        LookupCase{"SameFirstSixteenBytes", stations(5), "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPR"},
        LookupCase{"KnownBeyondANameAlikeInSixteenBytes", stations(6, {"ABCDEFGHIJKLMNOPQ", "X", "ABCDEFGHIJKLMNOPR"}),
                   "ABCDEFGHIJKLMNOPR", "ABCDEFGHIJKLMNOPS"},
        LookupCase{"KnownLongAfterShort", stations(3, {longA, "Y", longB}), longB, "Y"},
        // Entries whose bytes each match one name or the other, but neither whole.
        LookupCase{"EntriesMixingBothNames", stations(3, {"AY", "BX", "AYZ", "Z"}), "AX", "BY"},
        LookupCase{"KnownAfterEntriesMixingBothNames", stations(3, {"AY", "BX", "BY", "AX"}), "AX", "BY"},
        LookupCase{"PrefixOfTheOther", stations(5), "Mill", "Mills"},
        LookupCase{"LongAndShort", stations(5), longA, "S1"}, LookupCase{"ShortAndLong", stations(5), "N", longB},
        LookupCase{"BothLongTheSame", stations(5), longA, longA}, LookupCase{"BothLong", stations(5), longA, longB}),
    CaseName());

} // namespace
