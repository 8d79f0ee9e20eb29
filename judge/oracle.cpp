#include "oracle.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "answer.h"
#include "balancerules.h"
#include "check.h"
#include "codes.h"
#include "input.h"
#include "interchangerules.h"
#include "linemap.h"
#include "prefixcoderules.h"
#include "report.h"
#include "tally.h"
#include "tallyrules.h"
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

// balance and interchange keep nothing of a run: their own runs serve.
static bool balanceAnswer(int fd, FILE *out)
{
    return balance(fd, out, nullptr, nullptr);
}

static bool interchangeAnswer(int fd, FILE *out)
{
    return interchange(fd, out, nullptr, nullptr);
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

// How each program names the rule an answer breaks, as --check does.
static const DiagnoseAnswer diagnosers[] = {diagnoseTally, diagnosePrefixcode, diagnosebalance, diagnose_interchange};

int rule_broken(judged_program program, const char *input, size_t n, const char *given, size_t m, FILE *words)
{
    char *answer = nullptr;
    size_t length = 0;
    if (!answerTo(program, input, n, &answer, &length))
        return -1;
    if (length == m && (m == 0 || std::memcmp(answer, given, m) == 0)) {
        std::free(answer);
        return 0;
    }
    // The check's own words and rules: the bytes are only read.
    const Bytes in = {.data = const_cast<char *>(input), .length = n, .room = n};
    const Bytes expected = {.data = answer, .length = length, .room = length};
    const Bytes got = {.data = const_cast<char *>(given), .length = m, .room = m};
    Finding finding;
    diagnoseAnswer(diagnosers[program], &in, &expected, &got, &finding);
    if (words != nullptr && finding.words != nullptr)
        putWords(words, said(finding.words, ENGLISH), finding.values, finding.count);
    std::free(answer);
    return finding.rule > 0 ? finding.rule : -1;
}
