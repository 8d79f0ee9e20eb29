/*
 * Fills a text's marks from values and hands the result, piece by piece, to a sink: fillWords
 * scans the text and passes the plain runs between marks, putValue shows a value as a number or as
 * bytes through showEach, and putChoice picks one branch of a plural mark. putWords and warnWords
 * wrap fillWords around a stream and around standard error. chosenLanguage reads the environment,
 * said picks one side of a Words, and pseudocodeOf finds a function's pseudocode in a WordBook by
 * name.
 */
#include "words.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

Language chosenLanguage()
{
    // The first variable that is set and not empty decides, and the rest are not read: with
    // LANGUAGE=zh_CN and LANG=en_US the result is Chinese. Only the first two bytes are compared,
    // so zh_TW also gives Chinese.
    static const char *const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char *name : names) {
        const char *value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return std::strncmp(value, "zh", 2) == 0 ? CHINESE : ENGLISH;
    }
    return ENGLISH;
}

const char *said(const Words *words, Language language)
{
    return language == CHINESE ? words->chinese : words->english;
}

Value shownValue(const char *bytes, size_t n, ShowIn where)
{
    return {.bytes = bytes, .n = n, .where = where, .number = 0};
}

Value stringValue(const char *text)
{
    return {.bytes = text, .n = std::strlen(text), .where = SHOW_AS_IS, .number = 0};
}

Value numberValue(int64_t number)
{
    return {.bytes = nullptr, .n = 0, .where = SHOW_AS_IS, .number = number};
}

static void putValue(const WordSink *sink, const Value *value)
{
    if (value->bytes == nullptr) {
        // The longest int64_t, -9223372036854775808, takes 20 characters and the terminator, so n
        // is always the whole number.
        char digits[24];
        int n = std::snprintf(digits, sizeof digits, "%" PRId64, value->number);
        sink->put(sink->sink, digits, static_cast<size_t>(n));
        return;
    }
    showEach(value->bytes, value->n, value->where, sink->put, sink->sink);
}

// Gives sink the choice of a mark {K:ONE|OTHER} that starts at text and ends
// before end: ONE when value K is the number 1, OTHER otherwise.
static void putChoice(const WordSink *sink, const char *text, const char *end, const Value *value)
{
    // text points at '{', so text + 3 skips "{K:". With "{0:file|files}", the number 1 gives
    // "file" and 3 gives "files". A mark without '|' has an empty OTHER and puts nothing. A bytes
    // value is never singular, even when its bytes read "1".
    const char *one = text + 3, *bar = one;
    while (bar < end && *bar != '|')
        bar++;
    bool singular = value->bytes == nullptr && value->number == 1;
    if (singular)
        sink->put(sink->sink, one, static_cast<size_t>(bar - one));
    else if (bar < end)
        sink->put(sink->sink, bar + 1, static_cast<size_t>(end - bar - 1));
}

void fillWords(const WordSink *sink, const char *text, const Value *values, int count)
{
    const char *plain = text;
    for (const char *p = text; *p != '\0'; p++) {
        // Anything other than '{' and a digit below count stays plain text: with count 2, "{5}" is
        // copied as it stands.
        if (p[0] != '{' || p[1] < '0' || p[1] > '9' || p[1] - '0' >= count)
            continue;
        // "{K:" ends at the next '}' after it, and "{K}" ends two bytes on. "{K:" with no '}'
        // after it, or "{12}", stays plain text.
        const char *end = p[2] == ':' ? std::strchr(p, '}') : p[2] == '}' ? p + 2 : nullptr;
        if (end == nullptr)
            continue;
        sink->put(sink->sink, plain, static_cast<size_t>(p - plain));
        if (p[2] == ':')
            putChoice(sink, p, end, &values[p[1] - '0']);
        else
            putValue(sink, &values[p[1] - '0']);
        // The loop's p++ then steps past '}'. "{0} of {1}" with 3 and 5 gives the pieces "", "3",
        // " of ", "5" and a final "".
        p = end;
        plain = p + 1;
    }
    sink->put(sink->sink, plain, std::strlen(plain));
}

static void putToFile(void *out, const char *text, size_t n)
{
    // fwrite's count is not looked at here; a failed write only leaves the stream's error flag
    // set.
    std::fwrite(text, 1, n, static_cast<FILE *>(out));
}

void putWords(FILE *out, const char *text, const Value *values, int count)
{
    const WordSink sink = {.put = putToFile, .sink = out};
    fillWords(&sink, text, values, count);
}

const char *pseudocodeOf(const WordBook *book, const char *function, Language language)
{
    // The name must match exactly, and the first entry that matches wins.
    for (int i = 0; i < book->codeCount; i++) {
        if (std::strcmp(book->code[i].function, function) == 0)
            return said(&book->code[i].lines, language);
    }
    return "";
}

void warnWords(const char *text, const Value *values, int count)
{
    // program_invocation_short_name is the name the program was started with, without its
    // directory, as warnx writes it.
    std::fprintf(stderr, "%s: ", program_invocation_short_name);
    putWords(stderr, text, values, count);
    std::fputc('\n', stderr);
}
