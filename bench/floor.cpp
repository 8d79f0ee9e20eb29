// The floor of each program: its core over input already in memory, with
// the answer written to memory.  bench/run compares whole runs with it.
//   floor --inputs=DIR [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <emmintrin.h>

#include "check.h"

namespace {

std::string load(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cores below are written for the floor, apart from the programs' own
// code: the fastest this machine runs the prescribed algorithm, with its
// input already in memory and its answer written to memory.

// One entry of the first-seen list, as the floor keeps it.
struct Entry {
    unsigned char c;
    int32_t frequency, order;
    Entry *next, *left, *right;
    char *code; // a leaf's code, in a table apart: the list's walk touches no more than it must
    size_t length;
};

// Counts one byte into the first-seen list from its head.
void countByte(Entry **head, unsigned char c, int32_t order)
{
    Entry *e = *head, *last = nullptr;
    while (e != nullptr && e->c != c) {
        last = e;
        e = e->next;
    }
    if (e != nullptr) {
        e->frequency++;
        return;
    }
    e = static_cast<Entry *>(std::calloc(1, sizeof(Entry)));
    e->c = c;
    e->frequency = 1;
    e->order = order;
    (last == nullptr ? *head : last->next) = e;
}

// Counts 256 bytes in one walk of the list: each entry is compared with all
// of them at once, sixteen to a vector compare, until all are counted.  A
// group holding a value not yet in the list is counted byte by byte.
void countGroup(Entry **head, const unsigned char *bytes, int32_t order)
{
    const auto *group = reinterpret_cast<const __m128i *>(bytes);
    int32_t counted = 0;
    for (Entry *e = *head; e != nullptr; e = e->next) {
        __m128i k = _mm_set1_epi8(static_cast<char>(e->c)), lanes = _mm_setzero_si128();
        for (int v = 0; v < 16; v++)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(group + v), k));
        __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        int32_t equal = _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
        e->frequency += equal;
        counted += equal;
        if (counted == 256)
            return;
    }
    // Take the counts back and go byte by byte.
    for (int i = 0; i < 256; i++) {
        for (Entry *e = *head; e != nullptr; e = e->next) {
            if (e->c == bytes[i]) {
                e->frequency--;
                break;
            }
        }
    }
    for (int i = 0; i < 256; i++)
        countByte(head, bytes[i], order + i);
}

Entry *countBytes(const std::string &input)
{
    Entry *head = nullptr;
    const auto *bytes = reinterpret_cast<const unsigned char *>(input.data());
    size_t i = 0;
    for (; input.size() - i >= 256; i += 256)
        countGroup(&head, bytes + i, static_cast<int32_t>(i));
    for (; i < input.size(); i++)
        countByte(&head, bytes[i], static_cast<int32_t>(i));
    return head;
}

void freeEntries(Entry *e)
{
    while (e != nullptr) {
        Entry *next = e->next;
        std::free(e);
        e = next;
    }
}

void tallyFloor(benchmark::State &state, const std::string &input)
{
    static char report[16384];
    for (auto _ : state) {
        Entry *head = countBytes(input);
        for (Entry *a = head; a != nullptr; a = a->next) {
            for (Entry *b = a->next; b != nullptr; b = b->next) {
                if (a->frequency < b->frequency || (a->frequency == b->frequency && a->order > b->order)) {
                    std::swap(a->c, b->c);
                    std::swap(a->frequency, b->frequency);
                    std::swap(a->order, b->order);
                }
            }
        }
        size_t used = 0;
        for (Entry *e = head; e != nullptr; e = e->next) {
            used += static_cast<size_t>(
                e->c == '\n' ? std::snprintf(report + used, sizeof report - used, "'\\n' %d\n", e->frequency)
                             : std::snprintf(report + used, sizeof report - used, "'%c' %d\n", e->c, e->frequency));
        }
        benchmark::DoNotOptimize(report);
        freeEntries(head);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// Codes go into a 64 KiB buffer that is reused when full, as a stream
// buffer is once written out.
struct Sink {
    char bytes[65536];
    size_t used;
};

void put(Sink *sink, const char *bytes, size_t n)
{
    if (sink->used + n > sizeof sink->bytes) {
        benchmark::DoNotOptimize(sink->bytes);
        sink->used = 0;
    }
    std::memcpy(sink->bytes + sink->used, bytes, n);
    sink->used += n;
}

// A code goes in with a copy of fixed width when it is short, as most are:
// the bytes past its end are overwritten by the next one.
void putCode(Sink *sink, const Entry *leaf)
{
    if (leaf->length <= 16 && sink->used + 16 <= sizeof sink->bytes) {
        std::memcpy(sink->bytes + sink->used, leaf->code, 16);
        sink->used += leaf->length;
    } else {
        put(sink, leaf->code, leaf->length);
    }
}

// Takes the entry of least count, the frontmost among equals, out of the list.
Entry *takeLeast(Entry **head)
{
    Entry **best = head;
    for (Entry **e = &(*head)->next; *e != nullptr; e = &(*e)->next) {
        if ((*e)->frequency < (*best)->frequency)
            best = e;
    }
    Entry *taken = *best;
    *best = taken->next;
    return taken;
}

void assignCodes(Entry *node, char *path, size_t depth, Entry *byByte[256], char (*codes)[256])
{
    if (node->left == nullptr) {
        node->code = codes[node->c];
        std::memcpy(node->code, path, depth);
        node->length = depth;
        byByte[node->c] = node;
        return;
    }
    path[depth] = '0';
    assignCodes(node->left, path, depth + 1, byByte, codes);
    path[depth] = '1';
    assignCodes(node->right, path, depth + 1, byByte, codes);
}

void freeTree(Entry *node)
{
    if (node == nullptr)
        return;
    freeTree(node->left);
    freeTree(node->right);
    std::free(node);
}

void prefixcodeFloor(benchmark::State &state, const std::string &input)
{
    static Sink sink;
    static char codes[256][256];
    for (auto _ : state) {
        Entry *head = countBytes(input);
        while (head != nullptr && head->next != nullptr) {
            Entry *first = takeLeast(&head), *second = takeLeast(&head);
            auto *merged = static_cast<Entry *>(std::calloc(1, sizeof(Entry)));
            merged->frequency = first->frequency + second->frequency;
            merged->left = first;
            merged->right = second;
            merged->next = head;
            head = merged;
        }
        Entry *byByte[256] = {};
        char path[256];
        int64_t wpl = 0;
        if (head != nullptr)
            assignCodes(head, path, 0, byByte, codes);
        sink.used = 0;
        for (unsigned char c : input) {
            putCode(&sink, byByte[c]);
            wpl += static_cast<int64_t>(byByte[c]->length);
        }
        put(&sink, "\n", 1);
        size_t echoed = std::min(input.find('\0'), input.size());
        for (size_t at = 0; at < echoed; at += sizeof sink.bytes)
            put(&sink, input.data() + at, std::min(sizeof sink.bytes, echoed - at));
        std::string total = std::to_string(wpl);
        put(&sink, "\n", 1);
        put(&sink, total.data(), total.size());
        benchmark::DoNotOptimize(sink.bytes);
        freeTree(head);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void balanceFloor(benchmark::State &state, const std::string &input)
{
    for (auto _ : state) {
        bracketscan k;
        scanbegin(&k);
        scanbytes(&k, input.data(), input.size());
        benchmark::DoNotOptimize(scanend(&k));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// A station of the floor's table: its name zero-padded in 20 bytes,
// compared as whole words in first-seen order.
struct FloorArc {
    char name1[20];
    float dist;
    FloorArc *next;
};

struct FloorHead {
    char name[20];
    FloorArc *add;
};

bool white(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The next word of text from *at into a zero-padded key; false at the end.
bool nextWord(const std::string &text, size_t *at, char key[20])
{
    while (*at < text.size() && white(text[*at]))
        ++*at;
    size_t start = *at;
    while (*at < text.size() && !white(text[*at]))
        ++*at;
    std::memset(key, 0, 20);
    std::memcpy(key, text.data() + start, std::min<size_t>(*at - start, 19));
    return *at > start;
}

// 1 when the station's 20 bytes equal the key's (front: its first 16,
// back: its last 4 in the low lane), 0 when they differ.
unsigned same(const FloorHead *station, __m128i front, __m128i back)
{
    uint32_t last;
    std::memcpy(&last, station->name + 16, 4);
    __m128i bytes =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(station->name)), front),
                      _mm_cmpeq_epi32(_mm_cvtsi32_si128(static_cast<int>(last)), back));
    return (static_cast<unsigned>(_mm_movemask_epi8(bytes)) + 1) >> 16;
}

// 1 when each of the first 16 bytes of the station's name equals that of a
// or of b: a filter, as a name mixing the two passes too.
unsigned eitherFront(const FloorHead *station, __m128i a, __m128i b)
{
    __m128i name = _mm_loadu_si128(reinterpret_cast<const __m128i *>(station->name));
    __m128i bytes = _mm_or_si128(_mm_cmpeq_epi8(name, a), _mm_cmpeq_epi8(name, b));
    return (static_cast<unsigned>(_mm_movemask_epi8(bytes)) + 1) >> 16;
}

struct FloorKey {
    __m128i front, back;
};

FloorKey keyOf(const char key[20])
{
    uint32_t last;
    std::memcpy(&last, key + 16, 4);
    return {_mm_loadu_si128(reinterpret_cast<const __m128i *>(key)), _mm_cvtsi32_si128(static_cast<int>(last))};
}

// The first station from index from that is named a or b, or size: the
// first 16 bytes of four stations compared with both keys to a test, a
// candidate checked whole.  The fastest this machine runs the scan.
int32_t scan(const FloorHead *heads, int32_t from, int32_t size, const FloorKey &a, const FloorKey &b)
{
    const FloorHead *station = heads + from, *end = heads + size;
    for (;;) {
        while (end - station >= 4 &&
               (eitherFront(station, a.front, b.front) | eitherFront(station + 1, a.front, b.front) |
                eitherFront(station + 2, a.front, b.front) | eitherFront(station + 3, a.front, b.front)) == 0)
            station += 4;
        const FloorHead *stop = end - station >= 4 ? station + 4 : end;
        for (; station != stop; station++) {
            if ((same(station, a.front, a.back) | same(station, b.front, b.back)) != 0)
                return static_cast<int32_t>(station - heads);
        }
        if (station == end)
            return size;
    }
}

int32_t add(FloorHead **heads, int32_t *size, const char key[20])
{
    if (*size % 10 == 0) {
        *heads = static_cast<FloorHead *>(std::realloc(*heads, static_cast<size_t>(*size + 10) * sizeof(FloorHead)));
        std::memset(*heads + *size, 0, 10 * sizeof(FloorHead));
    }
    FloorHead *entry = &(*heads)[*size];
    std::memcpy(entry->name, key, 20);
    entry->add = nullptr;
    return (*size)++;
}

// Both stations of a record in one scan.
void lookupPair(FloorHead **heads, int32_t *size, const char a[20], const char b[20], int32_t *ia, int32_t *ib)
{
    FloorKey ka = keyOf(a), kb = keyOf(b);
    bool equal = std::memcmp(a, b, 20) == 0;
    int32_t n = *size, fa = n, fb = n;
    int32_t first = scan(*heads, 0, n, ka, kb);
    if (first < n) {
        bool isA = std::memcmp((*heads)[first].name, a, 20) == 0;
        fa = isA ? first : scan(*heads, first + 1, n, ka, ka);
        fb = !isA || equal ? first : scan(*heads, first + 1, n, kb, kb);
    }
    *ia = fa < n ? fa : add(heads, size, a);
    *ib = fb < n ? fb : (equal ? *ia : add(heads, size, b));
}

void link(FloorHead *head, const char key[20], float dist)
{
    auto *a = static_cast<FloorArc *>(std::malloc(sizeof(FloorArc)));
    std::memcpy(a->name1, key, 20);
    a->dist = dist;
    a->next = head->add;
    head->add = a;
}

void interchangeFloor(benchmark::State &state, const std::string &input)
{
    static char report[1 << 20];
    for (auto _ : state) {
        int32_t size = 0;
        auto *heads = static_cast<FloorHead *>(std::calloc(10, sizeof(FloorHead)));
        size_t at = 0;
        char a[20], b[20], number[20];
        while (nextWord(input, &at, a) && std::strcmp(a, "END!") != 0 && nextWord(input, &at, b) &&
               std::strcmp(b, "END!") != 0 && nextWord(input, &at, number)) {
            float dist = std::strtof(number, nullptr);
            int32_t ia = 0, ib = 0;
            lookupPair(&heads, &size, a, b, &ia, &ib);
            link(&heads[ia], b, dist);
            link(&heads[ib], a, dist);
        }
        size_t used = 0;
        for (int32_t i = 0; i < size; i++) {
            int count = 0;
            for (FloorArc *x = heads[i].add; x != nullptr; x = x->next)
                count++;
            if (count > 2)
                used += static_cast<size_t>(
                    std::snprintf(report + used, sizeof report - used, "%s %d\n", heads[i].name, count));
        }
        benchmark::DoNotOptimize(report);
        for (int32_t i = 0; i < size; i++) {
            for (FloorArc *x = heads[i].add; x != nullptr;) {
                FloorArc *next = x->next;
                std::free(x);
                x = next;
            }
        }
        std::free(heads);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

} // namespace

int main(int argc, char **argv)
{
    std::string dir = ".";
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], "--inputs=", 9) == 0)
            dir = argv[i] + 9;
    }
    struct Case {
        const char *name;
        const char *file;
        void (*run)(benchmark::State &, const std::string &);
    };
    static const Case cases[] = {
        {"tally/text100M", "text100M", tallyFloor},
        {"tally/random16M", "random16M", tallyFloor},
        {"prefixcode/text9999", "text9999", prefixcodeFloor},
        {"prefixcode/text100M", "text100M", prefixcodeFloor},
        {"balance/word1M", "word1M", balanceFloor},
        {"interchange/map200k", "map200k", interchangeFloor},
        {"interchange/map300k", "map300k", interchangeFloor},
        {"interchange/distinct100k", "distinct100k", interchangeFloor},
    };
    // Inputs are loaded when their benchmark first runs, so that a filtered
    // run loads only its own.
    static std::string inputs[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); i++) {
        std::string path = dir + "/" + cases[i].file;
        auto run = cases[i].run;
        std::string *input = &inputs[i];
        benchmark::RegisterBenchmark(cases[i].name,
                                     [run, path, input](benchmark::State &state) {
                                         if (input->empty())
                                             *input = load(path);
                                         run(state, *input);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
