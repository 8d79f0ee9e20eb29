#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "linemap.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

// What a watched reading of a map told, an event a line: each record as
// "record STATION1 STATION2 DISTANCE-AS-WRITTEN @ OFFSETS", each lookup,
// growth and arc, the end and the report.
struct Told {
    std::vector<std::string> events;
    std::vector<std::string> records; // "STATION1 STATION2 DISTANCE" of each accepted record
};

void see(void *context, const map_seen *seen)
{
    auto *told = static_cast<Told *>(context);
    const map_record *rec = seen->record;
    switch (seen->event) {
    case MAP_RECORD:
        told->records.push_back(std::string(rec->station1.text) + " " + rec->station2.text + " " + rec->number.text);
        told->events.push_back("record " + told->records.back() + " @ " + std::to_string(rec->at[0]) + " " +
                               std::to_string(rec->at[1]) + " " + std::to_string(rec->at[2]) + " " +
                               std::to_string(rec->end));
        break;
    case MAP_GROW:
        told->events.push_back("grow " + std::to_string(seen->room));
        break;
    case MAP_LOOKUP:
        told->events.push_back(std::string(seen->added ? "add " : "find ") + seen->name + " " +
                               std::to_string(seen->index));
        break;
    case MAP_ARC:
        told->events.push_back(std::string("arc ") + name_of(seen->head->name) + " " + seen->name);
        break;
    case MAP_END:
        told->events.push_back("end");
        break;
    case MAP_REPORT:
        told->events.push_back("report");
        break;
    }
}

// A map read from a seekable descriptor into a table, watched.
class Map : public testing::Test {
  protected:
    Head *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int32_t size = 0;
    map_reader reader;
    int fd = -1;
    Told told;
    map_watch watch = {.see = see, .context = &told};

    ~Map() override
    {
        release_table(heads, size);
        if (fd >= 0)
            close(fd);
    }

    // Empties the table and what was told for another map.
    void reset()
    {
        release_table(heads, size);
        close(fd);
        heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
        size = 0;
        fd = -1;
        told = {};
    }

    map_stop read(const std::string &map)
    {
        fd = fileWith(map);
        reader_init(&reader, fd);
        return read_map(&reader, &heads, &size, &watch);
    }

    // Each accepted record as "station1 station2 distance".
    std::vector<std::string> records() const
    {
        return told.records;
    }
};

struct StopCase {
    const char *name;
    std::string map;
    map_end why;
    int64_t line;
    std::vector<std::string> records;
};

class MapStop : public Map, public testing::WithParamInterface<StopCase> {};

TEST_P(MapStop, EndsWhereAndWhyTheMapDoes)
{
    const StopCase &c = GetParam();
    map_stop stop = read(c.map);
    EXPECT_EQ(stop.why, c.why);
    if (c.why != MAP_END_OF_INPUT) {
        EXPECT_EQ(stop.line, c.line);
    }
    EXPECT_EQ(records(), c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapStop,
    testing::Values(
        StopCase{"Empty", "", MAP_END_OF_INPUT, 0, {}}, StopCase{"WhiteSpaceOnly", " \n\t\n", MAP_END_OF_INPUT, 0, {}},
        StopCase{"CleanEnd", "A B 1\nA C 2.5\n", MAP_END_OF_INPUT, 0, {"A B 1", "A C 2.5"}},
        StopCase{"TerminatorFirst", "A B 1\nEND! B x", MAP_TERMINATED, 2, {"A B 1"}},
        StopCase{"TerminatorSecond", "A B 1\nC\nEND! x", MAP_TERMINATED, 3, {"A B 1"}},
        StopCase{
            "NotADistance", "A B 1\nA C 2\nA D 3\nB C x\nA E 1\n", MAP_NOT_DISTANCE, 4, {"A B 1", "A C 2", "A D 3"}},
        StopCase{"DistanceOnALaterLineThanItsRecord", "A B 1\nC\nD\n\nnear\n", MAP_NOT_DISTANCE, 5, {"A B 1"}},
        StopCase{"LonePointIsNoNumber", "A B .\n", MAP_NOT_DISTANCE, 1, {}},
        StopCase{"SignAloneIsNoNumber", "A B -x\n", MAP_NOT_DISTANCE, 1, {}},
        StopCase{"CutAfterOneWord", "A B 1\n\nC", MAP_CUT_SHORT, 3, {"A B 1"}},
        StopCase{"CutAfterTwoWords", "A B 1\nC\nD \n", MAP_CUT_SHORT, 2, {"A B 1"}},
        StopCase{"TrailingPointThenMoreRecords", "A B 5.\nA C 1\n", MAP_END_OF_INPUT, 0, {"A B 5.", "A C 1"}},
        StopCase{"NegativeExponentThenMoreRecords", "A B 1e-3\nA C 1\n", MAP_END_OF_INPUT, 0, {"A B 1e-3", "A C 1"}},
        StopCase{"ExponentWithoutDigitsBeginsTheNextWord", "A B 2e C 1\n", MAP_END_OF_INPUT, 0, {"A B 2", "e C 1"}},
        StopCase{"CrLfAndFormFeeds", "A\fB\v1\r\nA C 2\r\n", MAP_END_OF_INPUT, 0, {"A B 1", "A C 2"}}),
    CaseName());

// What is no number is left unread, whole, for the message and for whoever reads on.
TEST_F(Map, ItemThatIsNoNumberIsLeftUnread)
{
    map_stop stop = read("A B 1\nP Q -near Z\n");
    ASSERT_EQ(stop.why, MAP_NOT_DISTANCE);
    char item[8];
    ASSERT_EQ(peek_item(&reader, item, sizeof item), 5u);
    EXPECT_EQ(std::string(item, 5), "-near");
    reader_finish(&reader);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 10);
}

// Bytes read ahead and not yet used must survive the refill of the block,
// whichever item, and whichever byte of it, the block ends in.
TEST_F(Map, ItemsStraddlingTheBlockEndAreReadWhole)
{
    const std::string records = "Alpha Beta -12.5e+3 Alpha Gamma 7 Alpha Delta .5E-2 Alpha Eta +4.";
    for (size_t end = 0; end <= records.size(); end++) {
        map_stop stop = read(std::string(MAPBLOCK - end, ' ') + records);
        EXPECT_EQ(stop.why, MAP_END_OF_INPUT) << "block ends " << end << " bytes in";
        EXPECT_EQ(this->records(), (std::vector<std::string>{"Alpha Beta -12.5e+3", "Alpha Gamma 7",
                                                             "Alpha Delta .5E-2", "Alpha Eta +4."}))
            << "block ends " << end << " bytes in";
        reset();
    }
}

// Each record makes its four calls in order, each lookup just before its
// arc, and a growth of the table comes before the lookup that adds.
TEST_F(Map, EachRecordLooksUpAndAddsInTurn)
{
    read("A B 1\n  B\tC 2.5\n");
    EXPECT_EQ(told.events, (std::vector<std::string>{"record A B 1 @ 0 2 4 5", "grow 10", "add A 0", "arc A B",
                                                     "add B 1", "arc B A", "record B C 2.5 @ 8 10 12 15", "find B 1",
                                                     "arc B C", "add C 2", "arc C B", "end"}));
}

TEST_F(Map, TheEleventhStationGrowsTheTableToTwenty)
{
    std::string map;
    for (int i = 0; i < 6; i++)
        map += "a" + std::to_string(2 * i) + " a" + std::to_string(2 * i + 1) + " 1\n";
    read(map);
    auto grown =
        std::count_if(told.events.begin(), told.events.end(), [](const std::string &e) { return e == "grow 20"; });
    EXPECT_EQ(grown, 1);
    auto at = std::find(told.events.begin(), told.events.end(), "grow 20");
    ASSERT_NE(at, told.events.end());
    EXPECT_EQ(*(at + 1), "add a10 10");
}

TEST_F(Map, PeekedItemIsCutToTheRoomGiven)
{
    ASSERT_EQ(read("A B " + std::string(100, 'x')).why, MAP_NOT_DISTANCE);
    char item[16];
    EXPECT_EQ(peek_item(&reader, item, sizeof item), sizeof item);
}

} // namespace
