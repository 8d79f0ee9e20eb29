// Each program's own core (the libraries the programs link) over input
// already in memory, with the answer written to /dev/null: what a run costs
// apart from starting up and reading.  bench/run compares whole runs with it.
//   incore --inputs=DIR [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "check.h"
#include "codes.h"
#include "input.h"
#include "linemap.h"
#include "report.h"
#include "tally.h"

namespace {

std::string load(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const unsigned char *bytesOf(const std::string &input)
{
    return reinterpret_cast<const unsigned char *>(input.data());
}

void tallyCore(benchmark::State &state, const std::string &input, FILE *out)
{
    for (auto _ : state) {
        ListNode *head = nullptr;
        int32_t order = 0;
        insertBytes(&head, bytesOf(input), input.size(), &order);
        sortList(&head);
        printList(head, out);
        std::fflush(out);
        releaseList(head);
    }
}

void prefixcodeCore(benchmark::State &state, const std::string &input, FILE *out)
{
    for (auto _ : state) {
        ListNode *head = nullptr;
        int32_t order = 0;
        insertBytes(&head, bytesOf(input), input.size(), &order);
        ListNode *tree = buildHuffmanTree(&head);
        char *lookup[256] = {};
        char code[256] = {};
        generateCodes(tree, code, 0, lookup);
        // The text as the program holds it: the bytes read, kept whole.
        TextBuffer text = {.bytes = const_cast<unsigned char *>(bytesOf(input)), .length = input.size(), .room = 0};
        writeReport(out, &text, lookup, calculateWeightedPathLength(tree, 0));
        std::fflush(out);
        for (char *c : lookup)
            std::free(c);
        releaseTree(tree);
    }
}

void balanceCore(benchmark::State &state, const std::string &input, FILE * /*out*/)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(check(input.c_str()));
}

// The map is read from a descriptor: a memory file holds it, so that the
// reader's blocks are copies from memory, not reads of a disk.
void interchangeCore(benchmark::State &state, const std::string &input, FILE *out)
{
    int fd = memfd_create("map", 0);
    if (fd < 0 || write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        state.SkipWithError("no memory file for the map");
        return;
    }
    for (auto _ : state) {
        lseek(fd, 0, SEEK_SET);
        int32_t size = 0;
        auto *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
        map_reader reader;
        reader_init(&reader, fd);
        read_map(&reader, &heads, &size);
        print_transfer_stations(heads, size, out);
        std::fflush(out);
        release_table(heads, size);
    }
    close(fd);
}

} // namespace

int main(int argc, char **argv)
{
    std::string dir = ".";
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], "--inputs=", 9) == 0)
            dir = argv[i] + 9;
    }
    FILE *out = std::fopen("/dev/null", "w");
    struct Case {
        const char *program;
        void (*run)(benchmark::State &, const std::string &, FILE *);
    };
    static const Case cases[] = {
        {"tally", tallyCore},
        {"prefixcode", prefixcodeCore},
        {"balance", balanceCore},
        {"interchange", interchangeCore},
    };
    // One benchmark per program and input, PROGRAM/INPUT; an input is loaded
    // when its benchmark first runs, so that a filtered run loads only its own.
    static const char *const inputs[] = {"text100M", "vimdoc114M", "random16M", "text9999",
                                         "word1M",   "map200k",    "map300k",   "distinct100k"};
    static std::string loaded[std::size(inputs)];
    for (const Case &c : cases) {
        for (size_t i = 0; i < std::size(inputs); i++) {
            std::string path = dir + "/" + inputs[i];
            std::string *input = &loaded[i];
            auto run = c.run;
            benchmark::RegisterBenchmark((std::string(c.program) + "/" + inputs[i]).c_str(),
                                         [run, path, input, out](benchmark::State &state) {
                                             if (input->empty())
                                                 *input = load(path);
                                             run(state, *input, out);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
