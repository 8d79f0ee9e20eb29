// Checks the table and report: every accepted record gives two arcs, names
// are distinct, the report lists exactly the stations with more than two
// arcs, in first-seen order, and a map cut short names one of its lines.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "fuzz_support.h"
#include "linemap.h"

// Follows the add list to its null end, one count for each arc.
static int64_t arcsOf(const Head *entry)
{
    int64_t count = 0;
    for (const arc *a = entry->add; a != nullptr; a = a->next)
        count++;
    return count;
}

// Counts the records the map's reading accepts.
static void countRecord(void *records, const map_seen *seen)
{
    // records is the int64_t that the fuzzer hands over as context; events other than MAP_RECORD
    // are ignored.
    if (seen->event == MAP_RECORD)
        ++*static_cast<int64_t *>(records);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int32_t size_ = 0;
    // The table and its size are passed by address, so read_map can hand back a different block
    // and count.
    auto *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int64_t records = 0;
    const map_watch counted = {.see = countRecord, .context = &records};
    map_reader reader;
    int fd = descriptorWith(data, size);
    reader_init(&reader, fd);
    map_stop stop = read_map(&reader, &heads, &size_, &counted);
    require(reader.in.error == 0, "no read error");
    // One line more than there are line feeds, so a last line without a line feed is counted too:
    // "a\nb" has 2.
    int64_t lines = 1;
    for (size_t i = 0; i < size; i++)
        lines += data[i] == '\n';
    // Any stop other than the end of the input or the terminating word must name a line from 1 to
    // lines.
    require(stop.why == MAP_END_OF_INPUT || stop.why == MAP_TERMINATED || (stop.line >= 1 && stop.line <= lines),
            "a warning names a line of the map");
    // The byte that stopped the reading must still be there to peek at.
    if (stop.why == MAP_NOT_DISTANCE) {
        char item[1];
        require(peek_item(&reader, item, 1) == 1, "the item that is no number is left unread");
    }
    close(fd);

    int64_t arcs = 0;
    std::string expected;
    // Each name is compared with every name before it. expected lists the stations with more than
    // two arcs, in table order, as "NAME COUNT\n".
    for (int32_t i = 0; i < size_; i++) {
        const char *name = name_of(heads[i].name);
        for (int32_t j = 0; j < i; j++)
            require(std::strcmp(name_of(heads[j].name), name) != 0, "distinct names");
        require(std::strcmp(name, "END!") != 0, "the terminating word is no station");
        int64_t count = arcsOf(&heads[i]);
        require(count > 0, "every station has an arc");
        arcs += count;
        if (count > 2)
            expected += std::string(name) + " " + std::to_string(count) + "\n";
    }
    // Each accepted record joins two stations, so it adds one arc at each end.
    require(arcs == 2 * records, "two arcs per record");

    Capture report;
    openCapture(&report);
    print_transfer_stations(heads, size_, report.stream);
    closeCapture(&report);
    require(std::string(report.bytes, report.size) == expected, "report of the transfer stations in table order");

    std::free(report.bytes);
    release_table(heads, size_);
    return 0;
}
