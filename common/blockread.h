#ifndef BLOCKREAD_H
#define BLOCKREAD_H

#include <cstddef>

// A descriptor read a block at a time: the one place that retries an
// interrupted read, keeps the reason of a failed one, and hands back what
// was read ahead.
struct BlockInput {
    int fd;
    bool ended; // the input ended, or a read failed: nothing more is read
    int error;  // errno of the failed read; 0 when none failed
};

// Starts reading fd.
void blockBegin(BlockInput *in, int fd);

// Reads at most room bytes into block: how many came, at least 1, or 0
// once the input has ended or a read has failed (then in->error, and errno,
// say why).
size_t readBlock(BlockInput *in, void *block, size_t room);

// Hands the last n bytes read back to the input, where it can seek, so that
// whoever reads it on finds them.  A pipe cannot seek and need not: nobody
// else can read what it held.
void handBack(const BlockInput *in, size_t n);

#endif
