// The anchor of counting: 256 counters and no list, over standard input
// read as the programs read it, 64 KiB at a time.  What no way of counting
// bytes can beat by much; bench/run compares tally with it.
#include <cstdint>
#include <cstdio>
#include <unistd.h>

int main()
{
    static unsigned char block[65536];
    uint64_t counts[256] = {};
    ssize_t got;
    while ((got = read(STDIN_FILENO, block, sizeof block)) > 0) {
        for (ssize_t i = 0; i < got; i++)
            counts[block[i]]++;
    }
    // One line per byte value that occurs, so that nothing is left uncounted.
    for (int c = 0; c < 256; c++) {
        if (counts[c] != 0)
            std::printf("%d %llu\n", c, static_cast<unsigned long long>(counts[c]));
    }
    return got < 0 ? 1 : 0;
}
