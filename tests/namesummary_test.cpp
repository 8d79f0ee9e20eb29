// The scan by prints against the plain scan of the name fields, on tables
// that hold names whose prints are equal, and the prints the table keeps
// as it grows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "namescan.h"
#include "namesummary.h"
#include "table.h"
#include "test_support.h"

namespace {

// name zero-padded as a field holds it.
std::vector<char> fieldOf(const std::string &name)
{
    std::vector<char> field(NAMEFIELD, '\0');
    std::memcpy(field.data(), name.data(), name.size());
    return field;
}

uint16_t printOf(const std::string &name)
{
    return name_print(fieldOf(name).data());
}

// Two names, prefix and a number, of equal print: the first pair found.
std::pair<std::string, std::string> samePrint(const std::string &prefix)
{
    std::map<uint16_t, std::string> seen;
    for (int i = 0;; i++) {
        std::string name = prefix + std::to_string(i);
        auto [at, added] = seen.emplace(printOf(name), name);
        if (!added)
            return {at->second, name};
    }
}

// A name, prefix and a number, whose print is 0: the value of the prints
// past the entries in use.
std::string printZero(const std::string &prefix)
{
    for (int i = 0;; i++) {
        if (printOf(prefix + std::to_string(i)) == 0)
            return prefix + std::to_string(i);
    }
}

std::vector<std::string> numbered(const std::string &prefix, int from, int count)
{
    std::vector<std::string> names;
    for (int i = from; i < from + count; i++)
        names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ScanCase {
    const char *name;
    std::vector<std::string> names; // the table, in order
    std::vector<std::string> keys;  // sought besides every name of the table
};

void PrintTo(const ScanCase &c, std::ostream *os)
{
    *os << c.name;
}

// A table of the names as find_or_create_head builds it, with prints made
// here from its fields.
class PrintScan : public testing::TestWithParam<ScanCase> {
  protected:
    Head *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int32_t size = 0;
    std::vector<uint16_t> prints;

    void SetUp() override
    {
        for (const std::string &name : GetParam().names)
            find_or_create_head(&heads, &size, name.c_str());
        prints.assign(static_cast<size_t>(size) + PRINT_SLACK, 0);
        for (int32_t i = 0; i < size; i++)
            prints[static_cast<size_t>(i)] = name_print(heads[i].name);
    }
    void TearDown() override
    {
        release_table(heads, size);
    }
};

// Every short name of the table, and every key, is found where the plain
// scan finds it, or not at all where it finds none.  Long names are not
// kept in their fields and are sought apart.
TEST_P(PrintScan, FindsWhatThePlainScanFinds)
{
    for (const std::string &key : GetParam().names + GetParam().keys) {
        if (key.size() > NAMEMAX)
            continue;
        std::vector<char> field = fieldOf(key);
        EXPECT_EQ(scan_prints(heads, size, prints.data(), name_print(field.data()), field.data()),
                  scan_names(heads, size, field.data()))
            << key;
    }
}

std::vector<ScanCase> scanCases()
{
    auto [first, second] = samePrint("Stop");
    auto [third, fourth] = samePrint("Station");
    std::string zero = printZero("Gate");
    return {
        {"Empty", {}, {"Park", zero}},
        {"OneName", {"Park"}, {"park", "Parks", "Par", zero}},
        {"CaseAndPrefix", {"Mill", "mill", "Mills", "Mil"}, {"MILL", "Millstone", zero}},
        {"SamePrintFoundPastTheOther",
         numbered("S", 0, 40) + std::vector{first} + numbered("T", 0, 5) + std::vector{second},
         {}},
        {"SamePrintAbsent", numbered("S", 0, 50) + std::vector{third}, {fourth, zero}},
        {"PrintZeroPastTheEnd", numbered("Q", 0, 37), {zero}},
        {"PrintZeroInTheTable", numbered("Q", 0, 37) + std::vector{zero}, {}},
        {"LongNamesBeside",
         {std::string(40, 'L'), "Short", std::string(19, 'M'), std::string(25, 'N')},
         {std::string(19, 'L'), zero}},
        {"SharedFrontsAcrossGrowth", numbered("Stop0", 10000, 700),
         numbered("Stop0", 11000, 50) + std::vector{zero, first}},
    };
}

INSTANTIATE_TEST_SUITE_P(Tables, PrintScan, testing::ValuesIn(scanCases()), CaseName());

// The table keeps a print for each entry as it grows by 10 and its prints
// by doubling: each name is found at its index, none added twice.
TEST(TablePrints, EveryNameFoundAtItsIndexAsTheTableGrows)
{
    Head *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int32_t size = 0;
    for (int32_t n = 1; n <= 1030; n++) {
        std::string name = "Station" + std::to_string(n);
        ASSERT_EQ(find_or_create_head(&heads, &size, name.c_str()) - heads, n - 1);
        if (n % 64 == 0 || n % 64 == 1 || n < 12) {
            for (int32_t i = 1; i <= n; i++)
                ASSERT_EQ(find_or_create_head(&heads, &size, ("Station" + std::to_string(i)).c_str()) - heads, i - 1)
                    << i << " of " << n;
        }
        ASSERT_EQ(size, n);
    }
    release_table(heads, size);
}

} // namespace
