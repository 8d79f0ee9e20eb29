#include "mapreader.h"

#include <cstdlib>
#include <cstring>

#include "util.h"

void reader_init(map_reader *r, int fd)
{
    blockBegin(&r->in, fd);
    r->pos = 0;
    r->len = 0;
    r->base = 0;
    r->line = 1;
    r->itemline = 1;
    r->itemat = 0;
}

// Makes at least need unread bytes available unless the input ends first.
// need is small: the block always has room for it.
static bool fill(map_reader *r, size_t need)
{
    while (r->len - r->pos < need && !r->in.ended) {
        std::memmove(r->block, r->block + r->pos, r->len - r->pos);
        r->len -= r->pos;
        r->base += static_cast<int64_t>(r->pos);
        r->pos = 0;
        r->len += readBlock(&r->in, r->block + r->len, sizeof r->block - r->len);
    }
    return r->len - r->pos >= need;
}

// The byte ahead bytes past the next unread one, or -1 past the end.
static int peek(map_reader *r, size_t ahead)
{
    return fill(r, ahead + 1) ? static_cast<unsigned char>(r->block[r->pos + ahead]) : -1;
}

static bool is_digit(int b)
{
    return b >= '0' && b <= '9';
}

static bool is_word_byte(int b)
{
    return !isWhite(b);
}

// Skips white space, counting lines, up to the next item, whose line it notes.
static void skip_white(map_reader *r)
{
    while (fill(r, 1)) {
        while (r->pos < r->len && isWhite(r->block[r->pos]))
            r->line += r->block[r->pos++] == '\n';
        if (r->pos < r->len)
            break;
    }
    r->itemline = r->line;
    r->itemat = r->base + static_cast<int64_t>(r->pos);
}

static void append(word_buf *w, const char *bytes, size_t n)
{
    if (w->room - w->length <= n) {
        size_t room = w->room == 0 ? 32 : w->room;
        while (room - w->length <= n)
            room *= 2;
        w->text = static_cast<char *>(erealloc(w->text, room));
        w->room = room;
    }
    std::memcpy(w->text + w->length, bytes, n);
    w->length += n;
    w->text[w->length] = '\0';
}

// Moves the next unread byte into w.
static void take(map_reader *r, word_buf *w)
{
    append(w, r->block + r->pos++, 1);
}

// Moves the run of bytes that in_run accepts, from the next unread one on,
// into w, a block at a time.
static void take_run(map_reader *r, word_buf *w, bool (*in_run)(int))
{
    while (fill(r, 1)) {
        size_t start = r->pos;
        while (r->pos < r->len && in_run(r->block[r->pos]))
            r->pos++;
        append(w, r->block + start, r->pos - start);
        if (r->pos < r->len)
            break;
    }
}

item_result read_word(map_reader *r, word_buf *w)
{
    w->length = 0;
    skip_white(r);
    if (peek(r, 0) < 0)
        return ITEM_NONE;
    take_run(r, w, is_word_byte);
    return ITEM_READ;
}

static bool is_sign(int b)
{
    return b == '+' || b == '-';
}

// True when the unread bytes begin a decimal number: a digit, or a point
// with a digit after it, after an optional sign.
static bool number_begins(map_reader *r)
{
    size_t sign = is_sign(peek(r, 0)) ? 1 : 0;
    return is_digit(peek(r, sign)) || (peek(r, sign) == '.' && is_digit(peek(r, sign + 1)));
}

// Takes an exponent, when digits follow the e: in "2e" and "2e+" the e
// begins the next word.
static void take_exponent(map_reader *r, word_buf *w)
{
    if (peek(r, 0) != 'e' && peek(r, 0) != 'E')
        return;
    size_t sign = is_sign(peek(r, 1)) ? 1 : 0;
    if (!is_digit(peek(r, 1 + sign)))
        return;
    take(r, w);
    if (sign != 0)
        take(r, w);
    take_run(r, w, is_digit);
}

item_result read_distance(map_reader *r, word_buf *w, float *dist)
{
    w->length = 0;
    skip_white(r);
    if (peek(r, 0) < 0)
        return ITEM_NONE;
    // Nothing is read until the number is certain, so that what is no
    // number is left whole for whoever reads on.
    if (!number_begins(r))
        return ITEM_NOT_NUMBER;
    if (is_sign(peek(r, 0)))
        take(r, w);
    take_run(r, w, is_digit);
    // A point belongs to the number beside a digit: "5." and ".5".
    if (peek(r, 0) == '.') {
        take(r, w);
        take_run(r, w, is_digit);
    }
    take_exponent(r, w);
    *dist = std::strtof(w->text, nullptr);
    return ITEM_READ;
}

size_t peek_item(map_reader *r, char *bytes, size_t room)
{
    size_t n = 0;
    for (int b = peek(r, 0); n < room && b >= 0 && !isWhite(b); b = peek(r, n))
        bytes[n++] = static_cast<char>(b);
    return n;
}

void reader_finish(map_reader *r)
{
    handBack(&r->in, r->len - r->pos);
    r->pos = r->len;
}

void free_word(word_buf *w)
{
    std::free(w->text);
    w->text = nullptr;
    w->length = 0;
    w->room = 0;
}
