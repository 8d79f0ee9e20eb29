#include "input.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

#include "util.h"

#if defined(__SSE2__) && !defined(INPUT_BYTEWISE_WALK)

#include <emmintrin.h>

// Every byte's walk from the head follows the same entries in the same
// order, each stopping at its own.  So one walk serves a group of GROUP
// bytes: at each entry, every byte of the group is compared with it at
// once, and the walk ends when as many bytes have found their entries as
// the group holds.  The counts, the entries' order and their first
// positions are exactly those of one insertNode call per byte.
constexpr int VECTORS = 16;
constexpr size_t GROUP = size_t{16} * VECTORS;

// How many of the group's bytes, held in vectors, equal c.
static int32_t countEqual(const __m128i group[VECTORS], unsigned char c)
{
    __m128i k = _mm_set1_epi8(static_cast<char>(c));
    // Each equal byte compares to -1: subtracting counts it in its lane.
    __m128i lanes = _mm_setzero_si128();
    for (int v = 0; v < VECTORS; v++)
        lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(group[v], k));
    __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
}

// True when one of the first n entries of the list holds c.
static bool among(const ListNode *head, int32_t n, unsigned char c)
{
    for (const ListNode *entry = head; n > 0; entry = entry->next, n--) {
        if (entry->c == c)
            return true;
    }
    return false;
}

// Counts the GROUP bytes at bytes, the first at input position position.
static void insertGroup(ListNode **head, const unsigned char *bytes, int32_t position)
{
    __m128i group[VECTORS];
    for (int v = 0; v < VECTORS; v++)
        group[v] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes) + v);
    // A byte value has one entry: no byte is counted twice.
    int32_t counted = 0, entries = 0;
    for (ListNode *entry = *head; entry != nullptr; entry = entry->next, entries++) {
        int32_t equal = countEqual(group, entry->c);
        entry->frequency += equal;
        counted += equal;
        if (counted == static_cast<int32_t>(GROUP))
            return;
    }
    // The bytes whose value had no entry, in input order: the first of each
    // value makes its entry, as its own insertNode call would have, and the
    // others count in it.
    for (int32_t i = 0; i < static_cast<int32_t>(GROUP); i++) {
        if (!among(*head, entries, bytes[i]))
            insertNode(head, bytes[i], position + i);
    }
}

#else

// Without SSE2 a group is one byte, which walks the list itself.
constexpr size_t GROUP = 1;

static void insertGroup(ListNode **head, const unsigned char *bytes, int32_t position)
{
    insertNode(head, bytes[0], position);
}

#endif

bool insertBytes(ListNode **head, const unsigned char *bytes, size_t n, int32_t *order)
{
    // A local head: through the pointer it would be stored and loaded
    // again around every call.  The bytes that still have a position are
    // known before the loops, which then test nothing else of each byte.
    int32_t position = *order;
    ListNode *first = *head;
    size_t room = static_cast<size_t>(INT32_MAX - position);
    size_t counted = n < room ? n : room;
    size_t i = 0;
    for (; counted - i >= GROUP; i += GROUP)
        insertGroup(&first, bytes + i, position + static_cast<int32_t>(i));
    // The bytes after the last whole group.
    for (; i < counted; i++)
        insertNode(&first, bytes[i], position + static_cast<int32_t>(i));
    *head = first;
    *order = position + static_cast<int32_t>(counted);
    return counted == n;
}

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

InputEnd readInput(int fd, ListNode **head, int32_t *order, TextBuffer *text)
{
    if (knownTooLong(fd, *order))
        return INPUT_TOO_LONG;
    unsigned char scratch[INPUT_BLOCK];
    for (;;) {
        if (text != nullptr)
            reserveBlock(text);
        unsigned char *block = text != nullptr ? text->bytes + text->length : scratch;
        ssize_t got = read(fd, block, INPUT_BLOCK);
        if (got == 0)
            return INPUT_EOF;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return INPUT_READ_FAIL;
        }
        int32_t before = *order;
        bool counted = insertBytes(head, block, static_cast<size_t>(got), order);
        if (text != nullptr)
            text->length += static_cast<size_t>(*order - before);
        if (!counted)
            return INPUT_TOO_LONG;
    }
}
