#include "util.h"

#include <cstdlib>
#include <err.h>

// malloc rather than new: the programs then need no C++ runtime library,
// whose loading was a third of their start-up time.
void *emalloc(size_t size)
{
    void *block = std::malloc(size);
    if (block == nullptr)
        enomem();
    return block;
}

void *erealloc(void *block, size_t size)
{
    void *moved = std::realloc(block, size);
    if (moved == nullptr)
        enomem();
    return moved;
}

void enomem()
{
    errx(1, "out of memory");
}

bool flushed(FILE *fp, const char *name)
{
    // A write that failed while buffered fails only now, at the flush.
    if (std::fflush(fp) != 0 || std::ferror(fp)) {
        warn("%s", name);
        return false;
    }
    return true;
}
