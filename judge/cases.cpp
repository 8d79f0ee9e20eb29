/*
 * Builds the inputs used to judge four programs, case by case, from a CaseSpace. Each space has
 * the program's fixed cases first, then its fixed cases past the exercise's limits when
 * space->beyond is set, then space->random random cases. makeCase turns an index into a case: a
 * fixed case is copied from literal bytes or made by its build function, and a random case comes
 * from an Rng seeded with the space's seed and the case index, so any case can be rebuilt from its
 * index alone. The random generators let their size caps grow with the case's position k, so early
 * cases are small.
 */
#include "cases.h"

#include <cstring>

#include "rng.h"

// A fixed case: literal bytes, or bytes that build makes.
struct FixedCase {
    const char *label;
    const char *bytes;
    size_t length;
    // When build is set, bytes and length are ignored; BUILT sets them to nullptr and 0.
    void (*build)(Bytes *input);
};

// A literal with its length, NUL bytes included.
#define BYTES(s) s, sizeof(s) - 1
// Fills both the bytes and length fields, so an entry reads label, BUILT, builder.
#define BUILT nullptr, 0

// --- Built fixed cases -------------------------------------------------

// "(" count times, then ")" count times.
static void nested(Bytes *in, size_t count)
{
    // count pairs give 2 * count + 1 bytes with the line feed: 24 pairs give 49, 30 give 61.
    addRepeated(in, '(', count);
    addRepeated(in, ')', count);
    addByte(in, '\n');
}

static void countPast255(Bytes *in)
{
    // 300 copies of one byte, then one other byte.
    addRepeated(in, 'a', 300);
    addByte(in, 'b');
}

static void count256(Bytes *in)
{
    // 256 copies of one byte, one more than 255.
    addRepeated(in, 'x', 256);
}

static void everyByteRising(Bytes *in)
{
    // All 256 values once each, the NUL byte first.
    for (int b = 0; b < 256; b++)
        addByte(in, static_cast<char>(b));
}

static void everyByteFalling(Bytes *in)
{
    for (int b = 255; b >= 0; b--)
        addByte(in, static_cast<char>(b));
}

// Nine a's then ten b's: counts compared as text rank 9 above 10.
static void twoDigitCounts(Bytes *in)
{
    // The total is 19 bytes.
    addRepeated(in, 'a', 9);
    addRepeated(in, 'b', 10);
}

// Counts along the Fibonacci numbers, each byte in one run: every merge
// takes the last merged node and the next leaf, the deepest tree 6 764
// bytes make.
static void fibonacciCounts(Bytes *in)
{
    // a and b step along the Fibonacci sequence, so bytes 'a' to 'r' get counts 1, 1, 2, 3, 5 and
    // so on; the 18 counts sum to 6 764.
    size_t a = 1, b = 1;
    for (int i = 0; i < 18; i++) {
        addRepeated(in, static_cast<char>('a' + i), a);
        size_t next = a + b;
        a = b;
        b = next;
    }
}

// Text of letters, spaces and line feeds, the same every time, n bytes.
static void text(Bytes *in, size_t n, uint64_t stream)
{
    // Each byte draws x below 40: 0 to 25 picks a letter at an index below x + 1, so earlier
    // letters come more often (x = 0 always gives the first); 26 to 37 give a space and 38 or 39 a
    // line feed.
    static const char letters[] = "etaoinshrdlucmfwypvbgkjqxz";
    Rng r;
    // The seed is fixed at 0 rather than the space's seed, so a built text is the same in every
    // run; only the stream differs between the sizes.
    rngStart(&r, 0, stream);
    for (size_t i = 0; i < n; i++) {
        uint32_t x = rngBelow(&r, 40);
        addByte(in, x < 26 ? letters[rngBelow(&r, x + 1)] : x < 38 ? ' ' : '\n');
    }
}

static void text9999(Bytes *in)
{
    // Each size below draws from its own stream, 1 to 4.
    text(in, 9999, 1);
}

static void text10000(Bytes *in)
{
    text(in, 10000, 2);
}

static void text60000(Bytes *in)
{
    text(in, 60000, 3);
}

static void text200000(Bytes *in)
{
    text(in, 200000, 4);
}

static void nested21(Bytes *in)
{
    nested(in, 21);
}

static void nested24(Bytes *in)
{
    nested(in, 24);
}

// 30 pairs give 61 bytes, beyond the 49 of the 24-pair case.
static void nested30(Bytes *in)
{
    nested(in, 30);
}

static void nested31(Bytes *in)
{
    nested(in, 31);
}

// 24 pairs nested, the three kinds in turn.
static void nested24Kinds(Bytes *in)
{
    // Opening i uses open[i % 3] and the closings run i from 23 down with close[i % 3], so each
    // closing matches the opening at its depth; 24 + 24 + 1 = 49 bytes.
    static const char open[] = "([{", close[] = ")]}";
    for (int i = 0; i < 24; i++)
        addByte(in, open[i % 3]);
    for (int i = 23; i >= 0; i--)
        addByte(in, close[i % 3]);
    addByte(in, '\n');
}

static void open25Close24(Bytes *in)
{
    // One opening is left unmatched; with the line feed the input is 50 bytes.
    addRepeated(in, '(', 25);
    addRepeated(in, ')', 24);
    addByte(in, '\n');
}

static void open30(Bytes *in)
{
    // No closing brackets at all.
    addRepeated(in, '(', 30);
    addByte(in, '\n');
}

static void open31(Bytes *in)
{
    addRepeated(in, '(', 31);
    addByte(in, '\n');
}

// 24 pairs one after another: 24 opening brackets in all, one pending.
static void pairs24(Bytes *in)
{
    // The nesting never passes one pending bracket, although 24 are opened in all.
    for (int i = 0; i < 24; i++)
        addString(in, "()");
    addByte(in, '\n');
}

static void word49(Bytes *in)
{
    // 1 + 47 + 1 = 49 bytes before the line feed; word50 below has 50.
    addByte(in, '(');
    addRepeated(in, 'a', 47);
    addString(in, ")\n");
}

static void word50(Bytes *in)
{
    addByte(in, '(');
    addRepeated(in, 'a', 48);
    addString(in, ")\n");
}

// A word of 300 bytes whose brackets match, nested 40 deep in places.
static void word300(Bytes *in)
{
    // Each of the five rounds opens 20 square then 20 round brackets, reaching 40 pending, and
    // closes all of them before the next round.
    for (int i = 0; i < 5; i++) {
        addRepeated(in, '[', 20);
        addRepeated(in, '(', 20);
        addRepeated(in, ')', 20);
        addRepeated(in, ']', 20);
    }
    addRepeated(in, 'x', 100);
    addByte(in, '\n');
}

// A map of count stations in a row, A1 B1 1, B1 C1 1 ..., with the last
// three also joined to the first, whose transfer stations come last.
static void stationRow(Bytes *in, int count)
{
    // Names S0 up to S(count - 1): the first loop chains each to the next at distance 1, then the
    // last three are each joined to S0 at distance 2. For count 11 that is 10 chained records,
    // then S8 S0 2, S9 S0 2 and S10 S0 2.
    char name[16], next[16];
    for (int i = 0; i + 1 < count; i++) {
        std::snprintf(name, sizeof name, "S%d", i);
        std::snprintf(next, sizeof next, "S%d", i + 1);
        addString(in, name);
        addByte(in, ' ');
        addString(in, next);
        addString(in, " 1\n");
    }
    for (int i = count - 3; i < count; i++) {
        std::snprintf(name, sizeof name, "S%d", i);
        addString(in, name);
        addString(in, " S0 2\n");
    }
}

static void stations11(Bytes *in)
{
    // Eleven names: one more than the 10 entries the table in interchange/table.h holds before it
    // first grows.
    stationRow(in, 11);
}

static void stations21(Bytes *in)
{
    stationRow(in, 21);
}

// Names of exactly length bytes: a star of four segments around the first.
static void longNames(Bytes *in, size_t length)
{
    // The first name is N repeated length times; the others repeat O, P, Q and R. With table.h's
    // NAMEFIELD of 20, 19 bytes is NAMEMAX and fits in the field, while 20 and 40 take the heap
    // path.
    for (int i = 1; i <= 4; i++) {
        addRepeated(in, 'N', length);
        addByte(in, ' ');
        addRepeated(in, static_cast<char>('N' + i), length);
        addString(in, " 1\n");
    }
}

static void names19(Bytes *in)
{
    longNames(in, 19);
}

static void names20(Bytes *in)
{
    longNames(in, 20);
}

static void names40(Bytes *in)
{
    longNames(in, 40);
}

// --- The fixed cases of each program -----------------------------------

static const FixedCase tallyCases[] = {
    {"empty input", BYTES(""), nullptr},
    {"a single byte", BYTES("a"), nullptr},
    {"the example hello", BYTES("hello\n"), nullptr},
    {"equal counts in order of first occurrence, with NUL", BYTES("ba\0ab\n"), nullptr},
    {"equal counts, the later byte of lower value", BYTES("ba"), nullptr},
    {"equal counts, first seen first, last seen last", BYTES("abba"), nullptr},
    {"equal counts, three bytes in falling order", BYTES("zyx"), nullptr},
    {"a later byte more frequent", BYTES("abb"), nullptr},
    {"the line feed alone", BYTES("\n"), nullptr},
    {"line feeds only", BYTES("\n\n\n"), nullptr},
    {"a NUL byte", BYTES("\0"), nullptr},
    {"NUL bytes among letters", BYTES("a\0b\0\0"), nullptr},
    {"a carriage return and a line feed", BYTES("a\r\n"), nullptr},
    {"a tab and spaces", BYTES("\t \t"), nullptr},
    {"the GBK character zhong twice", BYTES("\xD6\xD0\xD6\xD0"), nullptr},
    {"the byte 0xFF, and bytes after it",
     BYTES("\xFF\xFF"
           "a\xFF"),
     nullptr},
    {"a GBK-encoded line", BYTES("\xC4\xE3\xBA\xC3\xA3\xAC\xCA\xC0\xBD\xE7\n"), nullptr},
    {"counts of one and two digits", BUILT, twoDigitCounts},
    {"a count past 255", BUILT, countPast255},
    {"a count of 256", BUILT, count256},
    {"each byte value once, rising", BUILT, everyByteRising},
    {"each byte value once, falling", BUILT, everyByteFalling},
};

// Used only when the space goes past the limits; these cases follow the program's within cases in
// index order.
static const FixedCase tallyBeyond[] = {
    {"200 000 bytes of text", BUILT, text200000},
};

static const FixedCase prefixcodeCases[] = {
    {"empty input", BYTES(""), nullptr},
    {"a single byte", BYTES("a"), nullptr},
    {"one byte value three times", BYTES("aaa"), nullptr},
    {"two byte values", BYTES("ab"), nullptr},
    {"the rarer byte taken first although seen later", BYTES("bba"), nullptr},
    {"ending in a line feed", BYTES("a\n"), nullptr},
    {"a NUL byte: coded, the echo cut there", BYTES("a\0b"), nullptr},
    {"a NUL byte first", BYTES("\0ab"), nullptr},
    {"the example aabbbc: a merged node before a leaf of equal count", BYTES("aabbbc"), nullptr},
    {"a merged node and a leaf of equal count", BYTES("abcc"), nullptr},
    {"four equal counts: the newer merged node first", BYTES("abcd"), nullptr},
    {"the example abracadabra", BYTES("abracadabra"), nullptr},
    {"the byte 0xFF, and bytes after it",
     BYTES("\xFF\xFE"
           "a\xFF"),
     nullptr},
    {"carriage returns and line feeds", BYTES("\r\n\r\n\n"), nullptr},
    {"a GBK-encoded line", BYTES("\xC4\xE3\xBA\xC3\xA3\xAC\xCA\xC0\xBD\xE7\n"), nullptr},
    {"counts along the Fibonacci numbers: a deep tree", BUILT, fibonacciCounts},
    {"each byte value once", BUILT, everyByteRising},
    {"9 999 bytes of text, the most the exercise takes", BUILT, text9999},
};

static const FixedCase prefixcodeBeyond[] = {
    {"10 000 bytes of text", BUILT, text10000},
    {"60 000 bytes of text", BUILT, text60000},
};

static const FixedCase balanceCases[] = {
    {"no brackets", BYTES("abc\n"), nullptr},
    {"the example {[()]}", BYTES("{[()]}\n"), nullptr},
    {"crossed pairs", BYTES("([)]\n"), nullptr},
    {"only the first word counts", BYTES("() )\n"), nullptr},
    {"a second word that closes the first", BYTES("( )\n"), nullptr},
    {"a second word that does not match", BYTES("(a) (b\n"), nullptr},
    {"brackets among letters", BYTES("a(b)c\n"), nullptr},
    {"a closing bracket first", BYTES(")(\n"), nullptr},
    {"a lone closing bracket", BYTES(")\n"), nullptr},
    {"a closing bracket of the wrong kind", BYTES("(]\n"), nullptr},
    {"an opening bracket left over", BYTES("((\n"), nullptr},
    {"pairs in sequence and nested", BYTES("([]{})\n"), nullptr},
    {"angle brackets are not brackets", BYTES("<(>)\n"), nullptr},
    {"white space before the word", BYTES("  \n\t(x)\n"), nullptr},
    {"no line feed after the word", BYTES("[]"), nullptr},
    {"the word ended by a carriage return", BYTES("(a)\r\n"), nullptr},
    {"a vertical tab and a form feed around the word", BYTES("\v\f[]\f"), nullptr},
    {"GBK characters around brackets", BYTES("\xD6\xD0(\xCE\xC4)\n"), nullptr},
    {"a GBK character whose second byte is [", BYTES("\x81[\n"), nullptr},
    {"a NUL inside the word", BYTES("(\0)\n"), nullptr},
    {"a word of 49 bytes", BUILT, word49},
    {"21 pairs nested", BUILT, nested21},
    {"24 pairs nested, the deepest 49 bytes hold", BUILT, nested24},
    {"24 pairs of the three kinds nested", BUILT, nested24Kinds},
    {"25 opening and 24 closing brackets", BUILT, open25Close24},
    {"30 opening brackets", BUILT, open30},
    {"31 opening brackets", BUILT, open31},
    {"24 pairs in sequence", BUILT, pairs24},
};

static const FixedCase balanceBeyond[] = {
    {"empty input", BYTES(""), nullptr},   {"white space only", BYTES(" \n"), nullptr},
    {"a word of 50 bytes", BUILT, word50}, {"30 pairs nested", BUILT, nested30},
    {"31 pairs nested", BUILT, nested31},  {"a word of 300 bytes nested 40 deep", BUILT, word300},
};

// Inputs for interchange: each record is two names and a distance, with END! and broken distances
// ending the map at different points.
static const FixedCase interchangeCases[] = {
    {"empty input", BYTES(""), nullptr},
    {"white space only", BYTES(" \n\t\n"), nullptr},
    {"the worked example",
     BYTES("Park Harbor 1.2\nHarbor Mill 0.8\nMill Bridge 2\nHarbor Castle 1.5\nCastle Field 3\nMill Castle 1\n"
           "Castle Gate 0.7\nEND! END! 0\nHarbor Field 2\n"),
     nullptr},
    {"END! in the first record", BYTES("END! END! 0\nA B 1\nA C 1\nA D 1\n"), nullptr},
    {"END! second in a record", BYTES("A B 1\nA C 1\nA D 1\nB END! 1\nB C 1\nB D 1\n"), nullptr},
    {"END! alone at the end", BYTES("A A 1\nA B 1\nEND!\n"), nullptr},
    {"END! then a word that is not a number", BYTES("A A 1\nA B 1\nEND! Park x\nA C 1\n"), nullptr},
    {"words that only contain END!", BYTES("END!! end! 1\nEND!! B 2\nEND!! C 3\n"), nullptr},
    {"a distance that is not a number", BYTES("A B 1\nA C 1\nA D 1\nPark Harbor far\nB C 1\nB D 1\n"), nullptr},
    {"a distance followed by a word", BYTES("A B 1\nA C 2km A 3\n"), nullptr},
    {"one segment three times", BYTES("A B 1\nA B 1\nA B 1\n"), nullptr},
    {"a segment from a station to itself", BYTES("A A 1\n"), nullptr},
    {"a segment to itself and one more", BYTES("A A 1\nA B 1\n"), nullptr},
    {"three records on one line", BYTES("A B 1 A C 2 A D 3\n"), nullptr},
    {"exactly two ends", BYTES("A B 1\nA C 1\n"), nullptr},
    {"names that differ in case or by a suffix", BYTES("Mill mill 1\nMill Mills 1\nMill x 1\nmill Mills 2\nmill y 1\n"),
     nullptr},
    {"a record cut short after two words", BYTES("A B 1\nA C 1\nA D 1\nB C\n"), nullptr},
    {"a record cut short after one word", BYTES("A B 1\nA C 1\nA D 1\nB\n"), nullptr},
    {"lines ended by CR LF", BYTES("A B 1\r\nA C 2\r\nA D 3\r\n"), nullptr},
    {"tabs, runs of spaces and a record over lines", BYTES("A\tB\t1\n  A   C  2\nA\n\nD\n3\n"), nullptr},
    {"stations named in another order than their counts", BYTES("A B 1\nC D 1\nC D 1\nC E 1\nC F 1\nA G 1\nA H 1\n"),
     nullptr},
    {"decimal forms of the distance", BYTES("A B 1.5\nA C -2\nA D .5\nA E +3.\nA F 1e3\nA G 2E-1\nA H 0\n"), nullptr},
    {"no line feed at the end", BYTES("A B 1\nA C 1\nA D 1"), nullptr},
    {"names of nine GBK characters",
     BYTES("\xB6\xAB\xCB\xC4\xCA\xAE\xCC\xF5\xBA\xFA\xCD\xAC\xB1\xB1\xBE\xA9\xD5\xBE \xA1\xA1 1\n"
           "\xB6\xAB\xCB\xC4\xCA\xAE\xCC\xF5\xBA\xFA\xCD\xAC\xB1\xB1\xBE\xA9\xD5\xBE \xA1\xA2 1\n"
           "\xB6\xAB\xCB\xC4\xCA\xAE\xCC\xF5\xBA\xFA\xCD\xAC\xB1\xB1\xBE\xA9\xD5\xBE \xA1\xA3 1\n"),
     nullptr},
    {"names of 19 bytes", BUILT, names19},
    {"eleven stations: the table grows", BUILT, stations11},
    {"21 stations, the transfer stations last", BUILT, stations21},
};

static const FixedCase interchangeBeyond[] = {
    {"names of 20 bytes", BUILT, names20},
    {"names of 40 bytes", BUILT, names40},
    {"a distance spelled 2e", BYTES("A B 2e\nA C 1\nA D 1\n"), nullptr},
    {"a distance spelled inf", BYTES("A B inf\nA C 1\nA D 1\n"), nullptr},
    {"a hexadecimal distance", BYTES("A B 0x1\nA C 1\nA D 1\n"), nullptr},
};

#undef BYTES
#undef BUILT

// A table of fixed cases and its length.
struct FixedTable {
    // The table's first case; entries are read as cases[0..count).
    const FixedCase *cases;
    size_t count;
};

// N is deduced from the array, so count always matches the table's length.
template <size_t N>
static constexpr FixedTable tableOf(const FixedCase (&cases)[N])
{
    return {cases, N};
}

static FixedTable withinTable(judged_program p)
{
    // tables[p] is indexed by the program directly, so this order must follow judged_program's
    // values: tally, prefixcode, balance, interchange, as makeCase's switch names them.
    static const FixedTable tables[] = {tableOf(tallyCases), tableOf(prefixcodeCases), tableOf(balanceCases),
                                        tableOf(interchangeCases)};
    return tables[p];
}

static FixedTable beyondTable(judged_program p)
{
    // Same order as withinTable's tables.
    static const FixedTable tables[] = {tableOf(tallyBeyond), tableOf(prefixcodeBeyond), tableOf(balanceBeyond),
                                        tableOf(interchangeBeyond)};
    return tables[p];
}

// --- Random cases ------------------------------------------------------

// How large random case k of count may be: from low, growing to cap with
// k, so that the small cases come first and a short run has large ones too.
static uint32_t grownCap(uint32_t low, uint32_t cap, size_t k, size_t count)
{
    // Example with low 8, cap 4000 and count 100: case k = 0 gives 8 + 3992 / 100 = 47, and k = 99
    // gives the full 4000. A count of 0 is divided as 1, and grown is clamped so the result never
    // passes cap; cap must not be below low.
    uint64_t grown = (static_cast<uint64_t>(cap - low) * (k + 1)) / (count == 0 ? 1 : count);
    return low + static_cast<uint32_t>(grown > cap - low ? cap - low : grown);
}

// A byte of a GBK character: a lead byte 81-FE or a trail byte 40-FE but 7F.
static char gbkLead(Rng *r)
{
    // Lead bytes 0x81 to 0xFE.
    return static_cast<char>(rngBetween(r, 0x81, 0xFE));
}

static char gbkTrail(Rng *r)
{
    // Draws from 0x40 to 0xFD, 190 values, and moves those from 0x7F up by one, giving 0x40 to
    // 0x7E and 0x80 to 0xFE.
    uint32_t b = rngBetween(r, 0x40, 0xFD);
    return static_cast<char>(b >= 0x7F ? b + 1 : b);
}

// Picks k distinct bytes of one kind into alphabet (k <= 16 for kinds
// other than any byte); returns k.  A kind that makes GBK characters
// fills pairs, each character a lead and a trail byte, and returns 2k.
static size_t pickAlphabet(Rng *r, char alphabet[512], size_t k)
{
    // The eight bytes kind 3 picks from.
    static const char controls[] = {'\0', '\n', '\r', '\t', ' ', 'a', 'b', '\xFF'};
    // Kinds: 0 lowercase letters, 1 letters with some spaces and line feeds, 2 any byte, 3 the
    // controls list, 4 bytes 0x80 to 0xFF, 5 GBK pairs.
    uint32_t kind = rngBelow(r, 6);
    // Pairs are not checked for repeats, so two characters of a GBK alphabet may be equal.
    if (kind == 5) {
        for (size_t i = 0; i < k; i++) {
            alphabet[2 * i] = gbkLead(r);
            alphabet[2 * i + 1] = gbkTrail(r);
        }
        return 2 * k;
    }
    // taken skips repeated draws, so the alphabet's bytes are distinct and stand in the order
    // first drawn.
    bool taken[256] = {};
    size_t n = 0;
    while (n < k) {
        uint32_t b = 0;
        if (kind == 0)
            b = rngBetween(r, 'a', 'z');
        else if (kind == 1)
            b = rngChance(r, 20) ? (rngChance(r, 50) ? '\n' : ' ') : rngBetween(r, 'a', 'z');
        else if (kind == 2)
            b = rngBelow(r, 256);
        else if (kind == 3)
            b = static_cast<unsigned char>(controls[rngBelow(r, sizeof controls)]);
        else
            b = rngBetween(r, 0x80, 0xFF);
        // Kinds with few values may not hold k: take what they have.
        if (kind == 3 && k > sizeof controls)
            k = sizeof controls;
        // drawText asks for up to 64 values: kind 0 is cut to 26 and kind 1 to 28. Without these
        // caps the loop would keep drawing once every value of the kind was taken.
        if (kind == 0 && k > 26)
            k = 26;
        if (kind == 1 && k > 28)
            k = 28;
        if (kind == 4 && k > 128)
            k = 128;
        if (!taken[b]) {
            taken[b] = true;
            alphabet[n++] = static_cast<char>(b);
        }
    }
    // n equals k as possibly lowered by the caps.
    return n;
}

// Shuffles bytes[0..n) (Fisher-Yates).
static void shuffle(Rng *r, char *bytes, size_t n)
{
    for (size_t i = n; i > 1; i--) {
        // j is drawn below i, so the last unshuffled byte may stay where it is.
        size_t j = rngBelow(r, static_cast<uint32_t>(i));
        char t = bytes[i - 1];
        bytes[i - 1] = bytes[j];
        bytes[j] = t;
    }
}

// Bytes of few distinct values, so that counts tie: either every value the
// same number of times, or counts from a few small numbers, or draws that
// favour the first values.
static void drawText(Rng *r, Bytes *in, uint32_t length)
{
    // Distinct counts are 1 to 4 (60%), else 5 to 16 (60% of the rest), else 64.
    uint32_t distinct = rngChance(r, 60) ? rngBetween(r, 1, 4) : rngChance(r, 60) ? rngBetween(r, 5, 16) : 64;
    char alphabet[512];
    size_t n = pickAlphabet(r, alphabet, distinct);
    // A GBK alphabet is of pairs, taken two bytes at a time.
    size_t unit = n > distinct ? 2 : 1, units = n / unit;
    // With an empty alphabet nothing is appended.
    if (units == 0)
        return;
    // Mode 0 gives equal counts, mode 1 counts from a few small multiples, and mode 2 skewed
    // draws.
    uint32_t mode = rngBelow(r, 3);
    // start marks where this text begins in input, so lengths and the shuffle cover only the new
    // bytes.
    size_t start = in->length;
    if (mode == 0) {
        // Every unit is repeated each times, at least once: length 100 with 3 single-byte units
        // gives 33 each, 99 bytes; a length below the unit count still writes one of each.
        size_t each = length / (units * unit) == 0 ? 1 : length / (units * unit);
        for (size_t u = 0; u < units; u++) {
            for (size_t i = 0; i < each; i++)
                addBytes(in, alphabet + u * unit, unit);
        }
    } else if (mode == 1) {
        // scale is length / 16 + 1, so length 100 gives scale 7 and counts from 7 to 56; the last
        // unit written may run past length.
        static const uint32_t counts[] = {1, 1, 2, 2, 3, 4, 5, 6, 8};
        uint32_t scale = length / 16 + 1;
        for (size_t u = 0; u < units && in->length - start < length; u++) {
            uint32_t c = counts[rngBelow(r, sizeof counts / sizeof counts[0])] * scale;
            for (uint32_t i = 0; i < c; i++)
                addBytes(in, alphabet + u * unit, unit);
        }
    } else {
        // u is drawn below a random bound plus one, so low indexes come far more often; with units
        // 4, index 0 can come from every bound.
        while (in->length - start < length) {
            size_t u = rngBelow(r, rngBelow(r, static_cast<uint32_t>(units)) + 1);
            addBytes(in, alphabet + u * unit, unit);
        }
    }
    // Runs of one value, or mixed: both orders of first occurrence matter.
    if (unit == 1 && rngChance(r, 70))
        shuffle(r, in->data + start, in->length - start);
}

static void randomTally(Rng *r, Bytes *in, size_t k, size_t count, bool beyond)
{
    // Past the limits, lengths start at 4000 and their cap grows to 200 000; within them the cap
    // grows from 8 to 4000.
    uint32_t cap = beyond ? grownCap(4000, 200000, k, count) : grownCap(8, 4000, k, count);
    drawText(r, in, rngBetween(r, beyond ? 4000 : 1, cap));
}

static void randomPrefixcode(Rng *r, Bytes *in, size_t k, size_t count, bool beyond)
{
    uint32_t length =
        beyond ? rngBetween(r, 10000, grownCap(10000, 60000, k, count)) : rngBetween(r, 1, grownCap(8, 9999, k, count));
    // drawText may write more than length: mode 0 writes each unit at least once and mode 1's last
    // unit can pass it.
    drawText(r, in, length);
    // Counts drawn to a given length may pass it: the exercise takes 9 999.
    if (!beyond && in->length > 9999)
        in->length = 9999;
}

// A bracket word of at most room bytes and at most depth pending, with
// letters between, appended to w.  A deep word opens depth brackets first,
// as far as room allows closing them: a random walk seldom goes deep.
static void bracketWord(Rng *r, Bytes *w, size_t room, uint32_t depth, bool deep)
{
    static const char open[] = "([{", close[] = ")]}";
    // Holds the closing bracket of each pending opening, innermost last; depth never exceeds 40
    // here.
    char pending[256];
    uint32_t top = 0;
    // The percentage of steps that add a letter instead of a bracket.
    uint32_t letters = rngBelow(r, 30);
    // Opens only while the word and all its closings still fit: with room 49 and an empty word, 24
    // openings fit (48 bytes) and a 25th would need 50.
    while (deep && top < depth && w->length + 2 * static_cast<size_t>(top + 1) <= room) {
        uint32_t kind = rngChance(r, 70) ? 0 : rngBelow(r, 3);
        pending[top++] = close[kind];
        addByte(w, open[kind]);
    }
    // The word plus its pending closings stays within room, so the final closing loop can never
    // overrun it.
    while (w->length + top < room) {
        uint32_t x = rngBelow(r, 100);
        if (x < letters) {
            addByte(w, static_cast<char>(rngChance(r, 80) ? rngBetween(r, 'a', 'z') : '<'));
        } else if (top < depth && w->length + top + 2 <= room && (top == 0 || x < letters + (100 - letters) / 2)) {
            uint32_t kind = rngBelow(r, 3);
            pending[top++] = close[kind];
            addByte(w, open[kind]);
        } else if (top > 0) {
            // Closes the innermost pending bracket, so a word built here always matches.
            addByte(w, pending[--top]);
        } else {
            // Nothing pending and no opening possible: the word is done.
            break;
        }
    }
    // Closes what is left; by the loop's bound the word ends no longer than room.
    while (top > 0)
        addByte(w, pending[--top]);
}

// Makes a word fail, or not, as a student's fault might go unseen: one
// bracket of another kind, one byte dropped or added, two swapped.
static void mutate(Rng *r, Bytes *w, size_t room)
{
    // The six bracket bytes a mutation may put in.
    static const char brackets[] = "()[]{}";
    if (w->length == 0)
        return;
    // The position to change, below the word's length.
    size_t at = rngBelow(r, static_cast<uint32_t>(w->length));
    switch (rngBelow(r, 4)) {
    case 0:
        w->data[at] = brackets[rngBelow(r, 6)];
        break;
    case 1:
        // Shifts the tail left over the byte at at.
        std::memmove(w->data + at, w->data + at + 1, w->length - at - 1);
        w->length--;
        break;
    case 2:
        // Only when a byte still fits: addByte lengthens the word, the tail moves right by one and
        // the new bracket goes at at.
        if (w->length < room) {
            addByte(w, 0);
            std::memmove(w->data + at + 1, w->data + at, w->length - at - 1);
            w->data[at] = brackets[rngBelow(r, 6)];
        }
        break;
    default:
        // A swap needs a byte after at; at the last byte nothing changes.
        if (at + 1 < w->length) {
            char t = w->data[at];
            w->data[at] = w->data[at + 1];
            w->data[at + 1] = t;
        }
        break;
    }
}

// White space of one to three bytes of the kinds "%s" skips.
static void addSpace(Rng *r, Bytes *in)
{
    // The six bytes a space may be; a plain space is chosen 70% of the time.
    static const char spaces[] = " \n\t\r\v\f";
    // One byte 70% of the time, otherwise two or three.
    uint32_t n = rngChance(r, 70) ? 1 : rngBetween(r, 2, 3);
    for (uint32_t i = 0; i < n; i++)
        addByte(in, spaces[rngChance(r, 70) ? 0 : rngBelow(r, 6)]);
}

static void randomBalance(Rng *r, Bytes *in, size_t k, size_t count, bool beyond)
{
    // One case in ten past the limits is empty input or white space alone.
    if (beyond && rngChance(r, 10)) {
        if (rngChance(r, 50))
            addSpace(r, in);
        return;
    }
    // Within the limits the room grows from 4 to 49 bytes; beyond them, from 50 to 300.
    size_t room = beyond ? grownCap(50, 300, k, count) : grownCap(4, 49, k, count);
    Bytes w = {.data = nullptr, .length = 0, .room = 0};
    // Two words in five are built deep.
    bool deep = rngChance(r, 40);
    // A deep word has 15 to 24 pending within the limits and 25 to 40 beyond them; others have 1
    // to 8.
    uint32_t depth = deep ? rngBetween(r, beyond ? 25 : 15, beyond ? 40 : 24) : rngBetween(r, 1, 8);
    bracketWord(r, &w, room, depth, deep);
    if (rngChance(r, 60))
        mutate(r, &w, room);
    // A lead byte followed half the time by a bracket byte, so a bracket may sit inside a two-byte
    // character; added only if both bytes fit.
    if (rngChance(r, 10) && w.length + 2 <= room) {
        addByte(&w, gbkLead(r));
        addByte(&w, rngChance(r, 50) ? "[]{}"[rngBelow(r, 4)] : gbkTrail(r));
    }
    // One word in 25 gets a NUL in place of one of its bytes.
    if (rngChance(r, 4) && w.length > 1)
        w.data[rngBelow(r, static_cast<uint32_t>(w.length))] = '\0';
    // The first word is never empty.
    if (w.length == 0)
        addByte(&w, 'a');
    // Past the exercise's limits the word is long; within them it fits.
    if (beyond && w.length < 50)
        addRepeated(&w, 'x', 50 - w.length);
    // White space before the word one time in five.
    if (rngChance(r, 20))
        addSpace(r, in);
    addBytes(in, w.data, w.length);
    // Three times in ten a second word of up to 20 bytes and depth 6 follows.
    if (rngChance(r, 30)) {
        addSpace(r, in);
        clearBytes(&w);
        bracketWord(r, &w, rngBetween(r, 1, 20), 6, false);
        addBytes(in, w.data, w.length);
    }
    // A line feed ends the input four times in five.
    if (rngChance(r, 80))
        addByte(in, '\n');
    freeBytes(&w);
}

// Station names of one style: single letters, words, long names, GBK
// names, or names that differ in case or by a suffix.
static void makeName(Rng *r, uint32_t style, uint32_t i, bool beyond, Bytes *name)
{
    // 28 words, some differing from others only in case or by a suffix; i % 28 picks one.
    static const char *const words[] = {"Park",  "Harbor", "Mill",  "Bridge", "Castle", "Field", "Gate",
                                        "mill",  "Mills",  "Gates", "park",   "Oak",    "Elm",   "Dock",
                                        "Yard",  "Bay",    "Cliff", "Cove",   "Dale",   "Ford",  "Glen",
                                        "Heath", "Isle",   "Jetty", "Keep",   "Lea",    "Moor",  "Ness"};
    clearBytes(name);
    // Past the limits, 20 to 40 copies of a letter and one more letter, which makes every name
    // longer than 19 bytes.
    if (beyond) {
        addRepeated(name, static_cast<char>('A' + i % 26), rngBetween(r, 20, 40));
        addByte(name, static_cast<char>('a' + i / 26));
        return;
    }
    switch (style) {
    case 0:
        // Letter i % 26, with a digit added from i = 26 on.
        addByte(name, static_cast<char>('A' + i % 26));
        if (i >= 26)
            addByte(name, static_cast<char>('0' + i / 26));
        break;
    case 1:
        addString(name, words[i % 28]);
        if (i >= 28)
            addByte(name, static_cast<char>('0' + i / 28));
        break;
    case 2:
        // 12 to 17 copies of a letter, an uppercase letter and maybe z: from 13 to 19 bytes.
        addRepeated(name, static_cast<char>('a' + i % 26), rngBetween(r, 12, 17));
        addByte(name, static_cast<char>('A' + i / 26));
        if (rngChance(r, 50))
            addByte(name, 'z');
        break;
    default: {
        // One to eight two-byte characters, then a letter that keeps names of different i apart.
        uint32_t chars = rngBetween(r, 1, 8);
        for (uint32_t c = 0; c < chars; c++) {
            addByte(name, gbkLead(r));
            addByte(name, gbkTrail(r));
        }
        addByte(name, static_cast<char>('A' + i % 26));
        if (i >= 26)
            addByte(name, static_cast<char>('0' + i / 26));
        break;
    }
    }
}

// The distances a map may hold: every C library reads each the same.
static const char *const distances[] = {"1",  "2",  "3",  "4",  "10",  "0",    "1.5",   "0.7",
                                        "2.", "-3", ".5", "+4", "1e3", "2E-1", "12.25", "100"};

static void randomInterchange(Rng *r, Bytes *in, size_t k, size_t count, bool beyond)
{
    // 2 to 4 names half the time, else 5 to 9 (60% of the rest), else 24, the size of pool.
    uint32_t names = rngChance(r, 50) ? rngBetween(r, 2, 4) : rngChance(r, 60) ? rngBetween(r, 5, 9) : 24;
    // Styles 0 to 3 of makeName; 3 falls to its default case.
    uint32_t style = rngBelow(r, 4);
    // Records grow from a cap of 3 to 200 within the limits, 20 to 2000 beyond them.
    uint32_t records = rngBetween(r, 1, beyond ? grownCap(20, 2000, k, count) : grownCap(3, 200, k, count));
    // end picks how the map ends at record at: 60 to 69 put END! in it, 70 to 77 cut it short, 78
    // to 84 give it a word for a distance, and any other value ends it normally.
    uint32_t end = rngBelow(r, 100);
    // The record where the chosen ending happens.
    uint32_t at = rngBelow(r, records);
    Bytes pool[24], *name[2];
    for (uint32_t i = 0; i < names; i++) {
        pool[i] = {.data = nullptr, .length = 0, .room = 0};
        makeName(r, style, i, beyond, &pool[i]);
    }
    for (uint32_t rec = 0; rec < records; rec++) {
        // Some names are met far more often than others.
        name[0] = &pool[rngBelow(r, rngBelow(r, names) + 1)];
        // One record in 20 joins a station to itself.
        name[1] = rngChance(r, 5) ? name[0] : &pool[rngBelow(r, names)];
        if (rec == at && end >= 60 && end < 70) {
            // END! ends the map, first or second in its record; a
            // student's program may read on.
            name[rngBelow(r, 2)] = nullptr;
        }
        // Ends as the offset where the second word starts, so cutting to it leaves the first word
        // and its separator.
        size_t second = 0;
        for (Bytes *word : name) {
            second = in->length;
            if (word == nullptr)
                addString(in, "END!");
            else
                addBytes(in, word->data, word->length);
            // Separators: usually a space, else a tab or two spaces.
            addString(in, rngChance(r, 85) ? " " : rngChance(r, 50) ? "\t" : "  ");
        }
        // The cut record gets no distance and the loop stops, so it is the last; half the time
        // only its first word stays.
        if (rec == at && end >= 70 && end < 78) {
            // The last record cut short, after one word or two.
            if (rngChance(r, 50))
                in->length = second;
            break;
        }
        // An ending of this kind puts a word in place of the distance; records after it are still
        // written.
        if (rec == at && end >= 78 && end < 85)
            addString(in, rngChance(r, 50) ? "x" : "far");
        else
            addString(in, distances[rngBelow(r, sizeof distances / sizeof distances[0])]);
        uint32_t sep = rngBelow(r, 100);
        // Records end 70% with a line feed, 15% with a space, 10% with CR LF and 5% with a blank
        // line.
        addString(in, sep < 70 ? "\n" : sep < 85 ? " " : sep < 95 ? "\r\n" : "\n\n");
    }
    // Every pool name was allocated by makeName and is freed here.
    for (uint32_t i = 0; i < names; i++)
        freeBytes(&pool[i]);
}

// --- Cases -------------------------------------------------------------

size_t fixedCases(const CaseSpace *space)
{
    // Beyond cases count only when the space goes past the limits.
    return withinTable(space->program).count + (space->beyond ? beyondTable(space->program).count : 0);
}

size_t allCases(const CaseSpace *space)
{
    // Random cases follow every fixed one.
    return fixedCases(space) + space->random;
}

void makeCase(const CaseSpace *space, size_t index, Case *c)
{
    // The input is cleared so one Case can be reused across indexes.
    clearBytes(&c->input);
    FixedTable within = withinTable(space->program);
    size_t fixed = fixedCases(space);
    if (index < fixed) {
        // Indexes from within.count on fall in the beyond table.
        bool past = index >= within.count;
        const FixedCase *f = past ? &beyondTable(space->program).cases[index - within.count] : &within.cases[index];
        if (f->build != nullptr)
            f->build(&c->input);
        else
            addBytes(&c->input, f->bytes, f->length);
        c->label = f->label;
        c->beyond = past;
        return;
    }
    // k counts random cases from 0 and drives the growing caps; the seed uses the whole index.
    size_t k = index - fixed;
    Rng r;
    // Seeding with index alone makes the case the same whenever that index is rebuilt with the
    // same seed.
    rngStart(&r, space->seed, index);
    // Past the limits, one random case in four.
    c->beyond = space->beyond && k % 4 == 3;
    // Labels random cases past the limits apart from the rest.
    c->label = c->beyond ? "random, past the exercise's limits" : "random";
    switch (space->program) {
    case JUDGED_TALLY:
        randomTally(&r, &c->input, k, space->random, c->beyond);
        break;
    case JUDGED_PREFIXCODE:
        randomPrefixcode(&r, &c->input, k, space->random, c->beyond);
        break;
    case JUDGED_BALANCE:
        randomBalance(&r, &c->input, k, space->random, c->beyond);
        break;
    case JUDGED_INTERCHANGE:
        randomInterchange(&r, &c->input, k, space->random, c->beyond);
        break;
    }
}
