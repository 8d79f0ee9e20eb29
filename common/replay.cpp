/*
 * Makes an input readable twice: a regular file is read again by seeking back to where reading
 * began, and anything else is first copied whole into a temporary file, whose descriptor is then
 * read in its place. beginReplay sets up the Replay, rewindReplay seeks its fd back to start, and
 * endReplay closes the copy. nowhere opens a sink for output that nobody reads.
 */
#include "replay.h"

#include <cerrno>
#include <err.h>
#include <sys/stat.h>
#include <unistd.h>

#include "blockread.h"
#include "util.h"

// Copies everything fd holds to the end of copy.
static bool copyAll(int fd, FILE *copy)
{
    BlockInput in;
    blockBegin(&in, fd);
    char block[65536];
    // The loop ends when readBlock returns 0, at the end or after a failed read; in.error tells
    // which.
    for (size_t got; (got = readBlock(&in, block, sizeof block)) > 0;) {
        if (std::fwrite(block, 1, got, copy) != got) {
            warn("a copy of stdin");
            return false;
        }
    }
    if (in.error != 0) {
        errno = in.error;
        warn("stdin");
        return false;
    }
    // The copy is read back through its descriptor, so any bytes still buffered in the FILE would
    // be missed.
    if (std::fflush(copy) != 0) {
        warn("a copy of stdin");
        return false;
    }
    return true;
}

bool beginReplay(Replay *replay, int fd)
{
    // Only a regular file is sure to give the same bytes again: a terminal
    // may seek and still not.
    struct stat st;
    *replay = {.fd = fd, .start = -1, .copy = nullptr};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        replay->start = lseek(fd, 0, SEEK_CUR);
    // lseek gives -1 on a descriptor that cannot seek, and that case falls through to the copy.
    if (replay->start >= 0)
        return true;
    replay->copy = std::tmpfile();
    if (replay->copy == nullptr) {
        if (errno == ENOMEM)
            enomem();
        warn("a copy of stdin");
        return false;
    }
    // From here on, reading goes through the copy, from its beginning.
    replay->fd = fileno(replay->copy);
    replay->start = 0;
    return copyAll(fd, replay->copy) && rewindReplay(replay);
}

bool rewindReplay(const Replay *replay)
{
    if (lseek(replay->fd, replay->start, SEEK_SET) < 0) {
        warn("stdin");
        return false;
    }
    return true;
}

void endReplay(Replay *replay)
{
    if (replay->copy != nullptr)
        std::fclose(replay->copy);
    replay->copy = nullptr;
}

FILE *nowhere()
{
    FILE *out = std::fopen("/dev/null", "w");
    if (out == nullptr && errno == ENOMEM)
        enomem();
    if (out == nullptr)
        err(1, "/dev/null");
    return out;
}
