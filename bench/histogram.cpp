// The anchor of counting: counter tables and no list, over standard input
// read as the programs read it, 64 KiB at a time.  What no way of counting
// bytes can beat by much; bench/run compares tally with it.
//
// Four tables, each counting every fourth byte: a run of one byte value
// then raises four counters in turn instead of waiting on one.  Measured
// on this project's texts against one table: 0.7 to 0.9 of its time.
#include <cstdint>
#include <cstdio>
#include <unistd.h>

int main()
{
    static unsigned char block[65536];
    uint64_t counts[256] = {};
    ssize_t got;
    while ((got = read(STDIN_FILENO, block, sizeof block)) > 0) {
        // A block holds at most 16 384 bytes for each table: 32 bits do.
        uint32_t tables[4][256] = {};
        auto n = static_cast<size_t>(got), i = size_t{0};
        for (; i + 4 <= n; i += 4) {
            tables[0][block[i]]++;
            tables[1][block[i + 1]]++;
            tables[2][block[i + 2]]++;
            tables[3][block[i + 3]]++;
        }
        for (; i < n; i++)
            tables[0][block[i]]++;
        for (int c = 0; c < 256; c++)
            counts[c] += uint64_t{tables[0][c]} + tables[1][c] + tables[2][c] + tables[3][c];
    }
    // One line per byte value that occurs, so that nothing is left uncounted.
    for (int c = 0; c < 256; c++) {
        if (counts[c] != 0)
            std::printf("%d %llu\n", c, static_cast<unsigned long long>(counts[c]));
    }
    return got < 0 ? 1 : 0;
}
