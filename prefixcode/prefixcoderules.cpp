#include "prefixcoderules.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "prefixcodewords.h"
#include "util.h"

// The parts of an answer: the code string, the echo, the weighted path
// length, as written.
struct AnswerParts {
    const char *code, *echo, *length;
    size_t codeLength, echoLength, lengthLength;
};

// Cuts an answer at its first and last line feed: false when it holds
// fewer than two.
static bool cutAnswer(const Bytes *answer, AnswerParts *parts)
{
    const char *s = answer->data;
    size_t first = 0, last = answer->length;
    while (first < answer->length && s[first] != '\n')
        first++;
    while (last > 0 && s[last - 1] != '\n')
        last--;
    if (first == answer->length || last - 1 <= first)
        return false;
    *parts = {.code = s,
              .echo = s + first + 1,
              .length = s + last,
              .codeLength = first,
              .echoLength = last - 1 - (first + 1),
              .lengthLength = answer->length - last};
    return true;
}

// The ways a build may break the exercise's ties, each the exercise's
// build with one rule changed.
enum Build {
    EXACT,
    LEAF_FIRST,     // at equal count, a leaf before a merged node
    OLDEST_FIRST,   // at equal count, the oldest merged node first
    LATER_FIRST,    // at equal count, the byte seen later first
    SECOND_ON_ZERO, // the second taken is the left child, the 0 branch
    BUILDS,
};

// A node of a tree built apart, as a build of the answer's would make it.
struct Node {
    int64_t count;
    int made;        // the rank of a merged node in the order of making, from 1; 0 for a leaf
    int seen;        // a leaf's place in first-seen order
    int left, right; // children, -1 for a leaf
    unsigned char c;
};

// A tree built apart, and the merges that built it.
struct Forest {
    Node node[511];
    int nodes;
    int first[255], second[255]; // the nodes each merge took, in order
    int merges;
};

// True when a is taken before b, both of the least count, in build.
static bool takenBefore(const Node *a, const Node *b, Build build)
{
    bool leafA = a->made == 0, leafB = b->made == 0;
    if (leafA != leafB)
        return build == LEAF_FIRST ? leafA : !leafA;
    if (!leafA)
        return build == OLDEST_FIRST ? a->made < b->made : a->made > b->made;
    return build == LATER_FIRST ? a->seen > b->seen : a->seen < b->seen;
}

// Takes out of list[0..*n) the node of least count, ties broken as build
// says.
static int takeLeast(const Forest *f, int *list, int *n, Build build)
{
    int best = 0;
    for (int i = 1; i < *n; i++) {
        const Node *a = &f->node[list[i]], *b = &f->node[list[best]];
        if (a->count < b->count || (a->count == b->count && takenBefore(a, b, build)))
            best = i;
    }
    int taken = list[best];
    for (int i = best; i + 1 < *n; i++)
        list[i] = list[i + 1];
    --*n;
    return taken;
}

// Builds the tree of the input's byte counts as build does; the leaves
// start in first-seen order, bytes[0..n).
static void buildApart(const int64_t count[256], const unsigned char *bytes, int n, Build build, Forest *f)
{
    int list[256];
    f->nodes = 0;
    f->merges = 0;
    for (int i = 0; i < n; i++) {
        f->node[i] = {.count = count[bytes[i]], .made = 0, .seen = i, .left = -1, .right = -1, .c = bytes[i]};
        list[i] = f->nodes++;
    }
    while (n >= 2) {
        int first = takeLeast(f, list, &n, build), second = takeLeast(f, list, &n, build);
        f->first[f->merges] = first;
        f->second[f->merges] = second;
        f->merges++;
        int left = build == SECOND_ON_ZERO ? second : first, right = build == SECOND_ON_ZERO ? first : second;
        f->node[f->nodes] = {.count = f->node[first].count + f->node[second].count,
                             .made = f->merges,
                             .seen = 0,
                             .left = left,
                             .right = right,
                             .c = 0};
        list[n++] = f->nodes++;
    }
}

// Gives each leaf below node its code: the branches from the root.
static void codesApart(const Forest *f, int node, char *path, int depth, char codes[256][256])
{
    const Node *x = &f->node[node];
    if (x->left < 0) {
        std::memcpy(codes[x->c], path, static_cast<size_t>(depth));
        codes[x->c][depth] = '\0';
        return;
    }
    path[depth] = '0';
    codesApart(f, x->left, path, depth + 1, codes);
    path[depth] = '1';
    codesApart(f, x->right, path, depth + 1, codes);
}

// True when code[0..n) is the input in the codes of the tree built apart.
static bool codedAs(const Forest *f, const Bytes *input, const char *code, size_t n)
{
    if (f->nodes == 0)
        return n == 0;
    static_assert(sizeof(char[256][256]) == 65536, "a code of up to 255 characters a byte value");
    auto *codes = static_cast<char(*)[256]>(emalloc(sizeof(char[256][256])));
    char path[256];
    codesApart(f, f->nodes - 1, path, 0, codes);
    size_t at = 0;
    bool same = true;
    for (size_t i = 0; i < input->length && same; i++) {
        const char *c = codes[static_cast<unsigned char>(input->data[i])];
        size_t length = std::strlen(c);
        same = at + length <= n && std::memcmp(code + at, c, length) == 0;
        at += length;
    }
    std::free(codes);
    return same && at == n;
}

// The name of node of the tree built apart, as the steps name it.
static void nameApart(const Node *node, char name[16])
{
    if (node->made > 0) {
        std::snprintf(name, 16, "#%d", node->made);
        return;
    }
    char shown[SHOWN_BYTE_ROOM];
    showByte(node->c, shown);
    std::snprintf(name, 16, "'%s'", shown);
}

// Names the tie rule changed in build, and the first merge that goes the
// other way than the exercise's.
static void tieRule(const Forest *exact, const Forest *other, Build build, int64_t inputLength, Finding *finding)
{
    static const int rules[BUILDS] = {0, PREFIXCODE_RULE_LEAF_FIRST, PREFIXCODE_RULE_OLDEST_FIRST,
                                      PREFIXCODE_RULE_LATER_FIRST, PREFIXCODE_RULE_SECOND_ON_ZERO};
    static const PrefixcodeText texts[BUILDS] = {PREFIXCODE_WHY_LEAF_FIRST, PREFIXCODE_WHY_LEAF_FIRST,
                                                 PREFIXCODE_WHY_OLDEST_FIRST, PREFIXCODE_WHY_LATER_FIRST,
                                                 PREFIXCODE_WHY_SECOND_ON_ZERO};
    int k = 0;
    while (k < exact->merges && k < other->merges && exact->first[k] == other->first[k] &&
           exact->second[k] == other->second[k] && build != SECOND_ON_ZERO)
        k++;
    // The two entries the merge chose between: its first, or, where both
    // builds took the same first, its second; a build that swaps children
    // takes the same, and places them otherwise.
    const Node *a = &exact->node[exact->first[k]], *b = &exact->node[exact->second[k]];
    if (build != SECOND_ON_ZERO && exact->first[k] != other->first[k])
        b = &other->node[other->first[k]];
    else if (build != SECOND_ON_ZERO) {
        a = &exact->node[exact->second[k]];
        b = &other->node[other->second[k]];
    }
    nameApart(a, finding->held[0]);
    nameApart(b, finding->held[1]);
    const Value values[] = {numberValue(k + 1), stringValue(finding->held[0]), numberValue(a->count),
                            stringValue(finding->held[1]), numberValue(b->count)};
    nameRule(finding, rules[build], &prefixcodeBook.texts[texts[build]], values, 5);
    finding->operation = inputLength + k + 1;
}

// The weighted path length the answer gives, or -1 where it is no number.
static int64_t numberOf(const char *text, size_t n)
{
    int64_t value = 0;
    for (size_t i = 0; i < n; i++) {
        if (text[i] < '0' || text[i] > '9' || value > INT64_MAX / 10 - 9)
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return n > 0 ? value : -1;
}

void diagnosePrefixcode(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding)
{
    AnswerParts want, got;
    if (!cutAnswer(expected, &want) || !cutAnswer(given, &got))
        return;
    int64_t optimum = numberOf(want.length, want.lengthLength);
    bool sameCode = got.codeLength == want.codeLength && std::memcmp(got.code, want.code, got.codeLength) == 0;
    bool sameEcho = got.echoLength == want.echoLength && std::memcmp(got.echo, want.echo, got.echoLength) == 0;
    if (sameCode && !sameEcho) {
        if (got.echoLength == input->length && std::memcmp(got.echo, input->data, input->length) == 0) {
            const Value at = numberValue(static_cast<int64_t>(want.echoLength));
            nameRule(finding, PREFIXCODE_RULE_ECHO_NOT_CUT, &prefixcodeBook.texts[PREFIXCODE_WHY_ECHO], &at, 1);
        }
        return;
    }
    int64_t count[256] = {};
    unsigned char bytes[256];
    int distinct = 0;
    for (size_t i = 0; i < input->length; i++) {
        auto b = static_cast<unsigned char>(input->data[i]);
        if (count[b]++ == 0)
            bytes[distinct++] = b;
    }
    if (sameCode) {
        const Value length = numberValue(optimum);
        nameRule(finding, PREFIXCODE_RULE_LENGTH, &prefixcodeBook.texts[PREFIXCODE_WHY_LENGTH], &length, 1);
        // The last step: the sum, after the list, the merges and the codes.
        finding->operation = static_cast<int64_t>(input->length) + (distinct > 0 ? 2 * distinct - 1 : 0) + 1;
        return;
    }
    // A first line that is no string of bits is no code: text before the
    // answer, say, which the common rules name.
    for (size_t i = 0; i < got.codeLength; i++) {
        if (got.code[i] != '0' && got.code[i] != '1')
            return;
    }
    const Value lengths[] = {numberValue(static_cast<int64_t>(got.codeLength)), numberValue(optimum)};
    if (static_cast<int64_t>(got.codeLength) > optimum) {
        nameRule(finding, PREFIXCODE_RULE_NOT_OPTIMAL, &prefixcodeBook.texts[PREFIXCODE_WHY_NOT_OPTIMAL], lengths, 2);
        return;
    }
    if (static_cast<int64_t>(got.codeLength) != optimum)
        return;
    auto *forests = static_cast<Forest *>(emalloc(2 * sizeof(Forest)));
    buildApart(count, bytes, distinct, EXACT, &forests[0]);
    // Children swapped first: where a tie rule changed makes the same code,
    // as on two bytes seen once each, every merge is a tie and either
    // explains it.
    static const Build ways[] = {SECOND_ON_ZERO, LEAF_FIRST, OLDEST_FIRST, LATER_FIRST};
    bool named = false;
    for (Build build : ways) {
        buildApart(count, bytes, distinct, build, &forests[1]);
        if (codedAs(&forests[1], input, got.code, got.codeLength)) {
            tieRule(&forests[0], &forests[1], build, static_cast<int64_t>(input->length), finding);
            named = true;
            break;
        }
    }
    if (!named)
        nameRule(finding, PREFIXCODE_RULE_OTHER_OPTIMAL, &prefixcodeBook.texts[PREFIXCODE_WHY_OTHER_OPTIMAL], lengths,
                 2);
    std::free(forests);
}
