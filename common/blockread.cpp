/*
 * Reads a descriptor in blocks and retries interrupted reads. The first end or failure is kept, so
 * each later readBlock gives 0 and sets errno again.
 */
#include "blockread.h"

#include <cerrno>
#include <unistd.h>

void blockBegin(BlockInput *in, int fd)
{
    *in = {.fd = fd, .ended = false, .error = 0};
}

size_t readBlock(BlockInput *in, void *block, size_t room)
{
    while (!in->ended) {
        ssize_t got = read(in->fd, block, room);
        if (got > 0)
            return static_cast<size_t>(got);
        if (got < 0 && errno == EINTR)
            continue;
        in->ended = true;
        in->error = got < 0 ? errno : 0;
    }
    errno = in->error;
    return 0;
}

void handBack(const BlockInput *in, size_t n)
{
    // A failed seek, as on a pipe, is ignored.
    if (n > 0)
        (void)lseek(in->fd, -static_cast<off_t>(n), SEEK_CUR);
}
