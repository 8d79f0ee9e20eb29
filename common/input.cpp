#include "input.h"

#include <cstdint>
#include <err.h>
#include <sys/stat.h>
#include <unistd.h>

#include "blockread.h"
#include "util.h"

// Makes room for at least one more block after the stored bytes.
static void reserveBlock(TextBuffer *text)
{
    if (text->room - text->length >= INPUT_BLOCK)
        return;
    size_t room = text->room == 0 ? INPUT_BLOCK : text->room;
    while (room - text->length < INPUT_BLOCK) {
        if (room > SIZE_MAX / 2)
            enomem();
        room *= 2;
    }
    text->bytes = static_cast<unsigned char *>(erealloc(text->bytes, room));
    text->room = room;
}

// True when fd is a regular file holding more bytes than positions are left
// after order: it would be read, and held, only to be refused at its end.
static bool knownTooLong(int fd, int32_t order)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    off_t at = lseek(fd, 0, SEEK_CUR);
    return at >= 0 && st.st_size - at > INT32_MAX - order;
}

InputEnd readInput(int fd, ListNode **head, int32_t *order, TextBuffer *text, const InsertWatch *watch)
{
    if (knownTooLong(fd, *order))
        return INPUT_TOO_LONG;
    unsigned char scratch[INPUT_BLOCK];
    BlockInput in;
    blockBegin(&in, fd);
    for (;;) {
        if (text != nullptr)
            reserveBlock(text);
        unsigned char *block = text != nullptr ? text->bytes + text->length : scratch;
        size_t got = readBlock(&in, block, INPUT_BLOCK);
        if (got == 0)
            return in.error == 0 ? INPUT_EOF : INPUT_READ_FAIL;
        int32_t before = *order;
        bool counted = insertBytes(head, block, got, order, watch);
        if (text != nullptr)
            text->length += static_cast<size_t>(*order - before);
        if (!counted)
            return INPUT_TOO_LONG;
    }
}

bool readWholeInput(int fd, ListNode **head, TextBuffer *text, const InsertWatch *watch)
{
    int32_t order = 0;
    InputEnd end = readInput(fd, head, &order, text, watch);
    if (end == INPUT_TOO_LONG)
        errx(1, "input longer than 2147483647 bytes");
    if (end == INPUT_READ_FAIL)
        warn("stdin");
    return end == INPUT_EOF;
}
