#include "firstword.h"

#include "util.h"

void readinit(wordreader *r, int fd)
{
    blockBegin(&r->in, fd);
    r->pos = 0;
    r->len = 0;
    r->before = 0;
    r->start = 0;
    r->inword = false;
    r->done = false;
}

// Refills the block once it is used up; false at the end of input or on a
// failed read, which end the word.
static bool fill(wordreader *r)
{
    if (r->pos < r->len)
        return true;
    r->before += r->len;
    r->pos = 0;
    r->len = readBlock(&r->in, r->block, sizeof r->block);
    r->done = r->len == 0;
    return !r->done;
}

bool nextpiece(wordreader *r, const char **piece, size_t *n)
{
    while (!r->done && fill(r)) {
        if (!r->inword) {
            while (r->pos < r->len && isWhite(r->block[r->pos]))
                r->pos++;
            r->inword = r->pos < r->len;
            if (!r->inword)
                continue;
            r->start = r->before + r->pos;
        }
        size_t start = r->pos;
        while (r->pos < r->len && !isWhite(r->block[r->pos]))
            r->pos++;
        if (r->pos < r->len) {
            r->done = true;
            handBack(&r->in, r->len - r->pos);
        }
        *piece = r->block + start;
        *n = r->pos - start;
        if (*n > 0)
            return true;
    }
    return false;
}
