#include "oracle.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "check.h"
#include "firstword.h"
#include "huffman.h"
#include "input.h"
#include "linemap.h"
#include "report.h"
#include "tally.h"
#include "util.h"

// Each answer is made as the program's own run makes it, with what the run
// keeps to its end released here: the judge asks for thousands.

static bool tallyAnswer(int fd, FILE *out)
{
    ListNode *head = nullptr;
    int32_t order = 0;
    bool read = readInput(fd, &head, &order, nullptr) == INPUT_EOF;
    if (read) {
        sortList(&head);
        printList(head, out);
    }
    releaseList(head);
    return read;
}

static bool prefixcodeAnswer(int fd, FILE *out)
{
    ListNode *head = nullptr;
    int32_t order = 0;
    TextBuffer text = {.bytes = nullptr, .length = 0, .room = 0};
    if (readInput(fd, &head, &order, &text) != INPUT_EOF) {
        releaseList(head);
        std::free(text.bytes);
        return false;
    }
    char *lookup[256] = {};
    char code[256] = {};
    ListNode *tree = buildHuffmanTree(&head);
    generateCodes(tree, code, 0, lookup);
    writeReport(out, &text, lookup, calculateWeightedPathLength(tree, 0));
    for (char *c : lookup)
        std::free(c);
    releaseTree(tree);
    std::free(text.bytes);
    return true;
}

static bool balanceAnswer(int fd, FILE *out)
{
    static const char matched[] = "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n";   // 匹配成功
    static const char unmatched[] = "\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n"; // 匹配失败
    wordreader r;
    bracketscan k;
    readinit(&r, fd);
    scanbegin(&k);
    const char *piece;
    size_t n;
    while (nextpiece(&r, &piece, &n))
        scanbytes(&k, piece, n);
    if (r.in.error != 0)
        return false;
    std::fputs(scanend(&k) ? matched : unmatched, out);
    return true;
}

static bool interchangeAnswer(int fd, FILE *out)
{
    int32_t size = 0;
    auto *heads = static_cast<Head *>(emalloc(10 * sizeof(Head)));
    map_reader reader;
    reader_init(&reader, fd);
    read_map(&reader, &heads, &size, nullptr, nullptr);
    bool read = reader.in.error == 0;
    if (read)
        print_transfer_stations(heads, size, out);
    release_table(heads, size);
    return read;
}

bool exact_answer(judged_program program, int fd, FILE *out)
{
    bool read = false;
    switch (program) {
    case JUDGED_TALLY:
        read = tallyAnswer(fd, out);
        break;
    case JUDGED_PREFIXCODE:
        read = prefixcodeAnswer(fd, out);
        break;
    case JUDGED_BALANCE:
        read = balanceAnswer(fd, out);
        break;
    case JUDGED_INTERCHANGE:
        read = interchangeAnswer(fd, out);
        break;
    }
    return read && std::fflush(out) == 0 && !std::ferror(out);
}

// The exact answer to input[0..n), allocated into *answer and *length;
// false when memory or the scratch file fails.
static bool answerTo(judged_program program, const char *input, size_t n, char **answer, size_t *length)
{
    int fd = memfd_create("judge-input", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = true;
    for (size_t done = 0; written && done < n;) {
        ssize_t wrote = write(fd, input + done, n - done);
        written = wrote > 0;
        done += written ? static_cast<size_t>(wrote) : 0;
    }
    FILE *out = written && lseek(fd, 0, SEEK_SET) == 0 ? open_memstream(answer, length) : nullptr;
    bool made = out != nullptr && exact_answer(program, fd, out);
    if (out != nullptr && std::fclose(out) != 0)
        made = false;
    if (out != nullptr && !made)
        std::free(*answer);
    close(fd);
    return made;
}

int rule_broken(judged_program program, const char *input, size_t n, const char *given, size_t m, FILE *words)
{
    // No rule is named yet: the answers are only compared.
    (void)words;
    char *answer = nullptr;
    size_t length = 0;
    if (!answerTo(program, input, n, &answer, &length))
        return -1;
    bool same = length == m && (m == 0 || std::memcmp(answer, given, m) == 0);
    std::free(answer);
    return same ? 0 : -1;
}
