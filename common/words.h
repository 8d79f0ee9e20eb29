#ifndef WORDS_H
#define WORDS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "show.h"

// The words a run writes beside its answer: in its pictures, its steps,
// its warnings and its reports on an answer.  The answer itself is never
// translated.

enum Language {
    ENGLISH,
    CHINESE, // Simplified Chinese, in UTF-8
};

// The language the environment asks for, as the C library chooses the
// language of its messages: the first of LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG that is set and not empty; Chinese when it begins with "zh",
// English otherwise.
Language chosenLanguage();

// One text in both languages.  A text may hold the marks {0} to {9}, each
// filled with the value of that number, and {K:ONE|OTHER}, filled with ONE
// when value K is the number 1 and OTHER otherwise: English's plurals.
struct Words {
    const char *english;
    const char *chinese;
};

// The text of words in language.
const char *said(const Words *words, Language language);

// A value that fills a mark of a text: bytes shown as a place shows them,
// or a number.
struct Value {
    const char *bytes; // null for a number
    size_t n;
    ShowIn where;
    int64_t number;
};

Value shownValue(const char *bytes, size_t n, ShowIn where);
Value stringValue(const char *text); // a zero-terminated text of the program's own, shown as it is
Value numberValue(int64_t number);

// Where filled words go: put(sink, text, n) for each piece, the pieces of
// the text itself and of the values already shown.
struct WordSink {
    void (*put)(void *sink, const char *text, size_t n);
    void *sink;
};

// A kind of step of a program's run: what its graph names (its kind, the
// function that acted and the line of the function's pseudocode), and what
// it says, with marks filled from the step's values.
struct StepKind {
    const char *kind;
    const char *function;
    int line;
    Words text;
};

// An exercise function's pseudocode, a line feed after each line.
struct Pseudocode {
    const char *function;
    Words lines;
};

// Every word a program writes beside its answer, in one place: its texts,
// its kinds of step and its functions' pseudocode.
struct WordBook {
    const Words *texts;
    int textCount;
    const StepKind *kinds;
    int kindCount;
    const Pseudocode *code;
    int codeCount;
};

// The book of texts, kinds of step and pseudocode, each an array.
template <size_t T, size_t K, size_t C>
constexpr WordBook bookOf(const Words (&texts)[T], const StepKind (&kinds)[K], const Pseudocode (&code)[C])
{
    return {.texts = texts,
            .textCount = static_cast<int>(T),
            .kinds = kinds,
            .kindCount = static_cast<int>(K),
            .code = code,
            .codeCount = static_cast<int>(C)};
}

// The book of texts alone.
template <size_t T>
constexpr WordBook bookOf(const Words (&texts)[T])
{
    return {.texts = texts,
            .textCount = static_cast<int>(T),
            .kinds = nullptr,
            .kindCount = 0,
            .code = nullptr,
            .codeCount = 0};
}

// The pseudocode of function in book, in language; "" when it has none.
const char *pseudocodeOf(const WordBook *book, const char *function, Language language);

// Gives text to sink with each mark filled from values; a mark past count
// stays as it is.
void fillWords(const WordSink *sink, const char *text, const Value *values, int count);

// Writes text to out, filled with values.
void putWords(FILE *out, const char *text, const Value *values, int count);

// Writes a warning to standard error, as warnx(3) does: the program's name,
// ": ", text filled with values, and a line feed.
void warnWords(const char *text, const Value *values, int count);

#endif
