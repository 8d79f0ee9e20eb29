#include "pictures.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "dot.h"
#include "freqlistwords.h"
#include "prefixcodewords.h"
#include "util.h"

// The phases of a run, in order, and the function that acts in each.
enum Phase { BUILD, MERGE, CODE, WEIGH, PHASES };
static const char *const phaseNames[PHASES] = {"build", "merge", "code", "weigh"};
static const char *const phaseFunctions[PHASES] = {"insertNode", "buildHuffmanTree", "generateCodes",
                                                   "calculateWeightedPathLength"};

static const char *say(const PrefixcodePictures *p, PrefixcodeText text)
{
    return said(&prefixcodeBook.texts[text], p->language);
}

// What a picture of the tree shows and marks.
struct TreeDraw {
    const PrefixcodePictures *p;
    bool preorder;             // nodes named n0, n1, ... in preorder, as in the tree's own picture;
                               // otherwise by their names in the run, as nodes move between steps
    bool codes;                // leaves show their codes
    bool products;             // leaves show count times depth
    const ListNode *marked[3]; // drawn as changed
    const ListNode *const *walked;
    int32_t walkedCount; // drawn as passed on the way
};

static bool among(const ListNode *const *nodes, int32_t n, const ListNode *node)
{
    for (int32_t i = 0; i < n; i++) {
        if (nodes[i] == node)
            return true;
    }
    return false;
}

// Writes node's DOT name: n and its preorder number id, or l and its leaf
// number, or m and its number as a merged node.
static void putId(const TreeDraw *d, const ListNode *node, int32_t id)
{
    if (d->preorder)
        std::fprintf(d->p->out, "n%" PRId32, id);
    else if (isLeaf(node))
        std::fprintf(d->p->out, "l%" PRId32, leafNumber(&d->p->names, node));
    else
        std::fprintf(d->p->out, "m%" PRId32, mergedNumber(&d->p->names, node));
}

static void putLabel(const TreeDraw *d, const ListNode *node, int32_t depth)
{
    DotString s;
    openDot(&s, d->p->out, DOT_LABEL);
    char count[48];
    if (!isLeaf(node)) {
        // A merged node bears the name the steps' words give it.
        if (!d->preorder) {
            std::snprintf(count, sizeof count, "#%" PRId32, mergedNumber(&d->p->names, node));
            putDotText(&s, count);
            putDotBreak(&s, "\\n");
        }
        std::snprintf(count, sizeof count, "%" PRId32, node->frequency);
        putDotText(&s, count);
        closeDot(&s);
        return;
    }
    putDotText(&s, "'");
    putDotShown(&s, reinterpret_cast<const char *>(&node->c), 1, SHOW_BYTE);
    std::snprintf(count, sizeof count, "' %" PRId32, node->frequency);
    putDotText(&s, count);
    if (d->codes && node->code != nullptr) {
        putDotBreak(&s, "\\n");
        putDotText(&s, node->code[0] != '\0' ? node->code : say(d->p, PREFIXCODE_EMPTY_CODE));
    }
    if (d->products) {
        std::snprintf(count, sizeof count, "%" PRId32 " × %" PRId32 " = %" PRId64, node->frequency, depth,
                      int64_t{node->frequency} * depth);
        putDotBreak(&s, "\\n");
        putDotText(&s, count);
    }
    closeDot(&s);
}

// Writes node, numbered id in preorder, at depth, and the tree below it;
// returns the first number not used.  A merged node has both children; a
// missing one would draw nothing.
static int32_t writeTree(const TreeDraw *d, const ListNode *node, int32_t id, int32_t depth)
{
    FILE *out = d->p->out;
    std::fputs("    ", out);
    putId(d, node, id);
    std::fputs(isLeaf(node) ? " [shape=box, label=" : " [label=", out);
    putLabel(d, node, depth);
    if (among(d->marked, 3, node))
        std::fputs(", " STEP_MARKED, out);
    else if (among(d->walked, d->walkedCount, node))
        std::fputs(", " STEP_WALKED, out);
    std::fputs("];\n", out);
    int32_t next = id + 1;
    const ListNode *children[2] = {node->left, node->right};
    for (int branch = 0; branch < 2 && !isLeaf(node); branch++) {
        if (children[branch] == nullptr)
            continue;
        std::fputs("    ", out);
        putId(d, node, id);
        std::fputs(" -> ", out);
        putId(d, children[branch], next);
        std::fprintf(out, " [label=\"%d\"];\n", branch);
        next = writeTree(d, children[branch], next, depth + 1);
    }
    return next;
}

static void seeBuildForDot(void *context, const BuildSeen *seen)
{
    auto *p = static_cast<PrefixcodePictures *>(context);
    if (seen->kind != BUILD_WEIGHED)
        return;
    // ordering=out keeps each node's 0 edge, written first, on the left.
    std::fputs("digraph prefixcode {\n"
               "    graph [rankdir=TB, ordering=out];\n"
               "    node [shape=circle, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n",
               p->out);
    const TreeDraw d = {
        .p = p, .preorder = true, .codes = true, .products = false, .marked = {}, .walked = nullptr, .walkedCount = 0};
    if (seen->leaf != nullptr)
        writeTree(&d, seen->leaf, 0, 0);
    std::fputs("}\n", p->out);
}

void beginPrefixcodeDot(PrefixcodePictures *pictures, FILE *out, Language language)
{
    *pictures = {};
    pictures->out = out;
    pictures->language = language;
    pictures->build = {.see = seeBuildForDot, .context = pictures};
    pictures->watch = {.insert = nullptr, .build = &pictures->build};
}

// Writes the list as it stands, each entry's tree below it, the list's
// order along the top.
static void writeForest(const TreeDraw *d)
{
    FILE *out = d->p->out;
    std::fputs("    graph [ordering=out];\n"
               "    node [shape=circle, fontname=\"Helvetica\"];\n"
               "    edge [fontname=\"Helvetica\"];\n"
               "    list [shape=plaintext, ",
               out);
    putDotAttribute(out, "label", say(d->p, PREFIXCODE_LIST), DOT_LABEL);
    std::fputs("];\n", out);
    for (const ListNode *entry = d->p->list; entry != nullptr; entry = entry->next)
        writeTree(d, entry, 0, 0);
    openRow(out);
    putRowNode(out, "list", -1);
    for (const ListNode *entry = d->p->list; entry != nullptr; entry = entry->next) {
        if (isLeaf(entry))
            putRowNode(out, "l", leafNumber(&d->p->names, entry));
        else
            putRowNode(out, "m", mergedNumber(&d->p->names, entry));
    }
    closeRow(out);
    // The head reference, then the next links.
    const ListNode *prev = nullptr;
    for (const ListNode *entry = d->p->list; entry != nullptr; prev = entry, entry = entry->next) {
        std::fputs("    ", out);
        if (prev == nullptr)
            std::fputs("list", out);
        else
            putId(d, prev, 0);
        std::fputs(" -> ", out);
        putId(d, entry, 0);
        std::fputs(" [style=dashed", out);
        if (prev != nullptr) {
            std::fputs(", ", out);
            putDotAttribute(out, "label", say(d->p, PREFIXCODE_NEXT), DOT_LABEL);
        }
        std::fputs("];\n", out);
    }
}

static const StepPhases phases = {.names = phaseNames, .functions = phaseFunctions};

// Draws the step just taken, of kind (or the fold it closes, when kind is
// null), with values, the byte it read (inputAt < 0: none), and the list as
// d says.
static void drawStep(PrefixcodePictures *p, const StepKind *kind, const Value *values, int count, int64_t inputAt,
                     const TreeDraw *d)
{
    const StepWords words = {.kind = kind, .values = values, .count = count};
    beginKindStep(p->out, &p->run, &phases, &words, inputAt, inputAt >= 0 ? 1 : 0, &prefixcodeBook,
                  say(p, PREFIXCODE_LEGEND), p->language);
    const TreeDraw plain = {.p = p,
                            .preorder = false,
                            .codes = false,
                            .products = false,
                            .marked = {},
                            .walked = nullptr,
                            .walkedCount = 0};
    writeForest(kind != nullptr ? d : &plain);
    endStep(p->out);
}

static void seeInsertForSteps(void *context, const InsertSeen *seen)
{
    auto *p = static_cast<PrefixcodePictures *>(context);
    StepFate fate = takeOperation(&p->run, BUILD);
    p->list = seen->head;
    if (fate == STEP_FOLDED)
        return;
    // The leaves are named in first-seen order, which is the list's.
    nameLeaves(&p->names, seen->head);
    const ListNode *walked[256];
    int32_t n = 0;
    for (const ListNode *entry = seen->head; entry != seen->entry && n < 256; entry = entry->next)
        walked[n++] = entry;
    const Value values[] = {shownValue(reinterpret_cast<const char *>(&seen->entry->c), 1, SHOW_BYTE),
                            numberValue(seen->order),
                            numberValue(seen->place),
                            numberValue(seen->place),
                            numberValue(seen->entry->frequency),
                            stringValue(say(p, PREFIXCODE_ENTRY))};
    InsertKind kind = seen->appended ? (seen->place == 0 ? INSERT_FIRST : INSERT_APPEND)
                                     : (seen->place == 0 ? INSERT_HEAD : INSERT_COUNT);
    const TreeDraw d = {.p = p,
                        .preorder = false,
                        .codes = false,
                        .products = false,
                        .marked = {seen->entry, nullptr, nullptr},
                        .walked = walked,
                        .walkedCount = n};
    drawStep(p, fate == STEP_DRAWN ? &insertKinds[kind] : nullptr, values, 6, seen->order, &d);
}

// Why node was taken out of list[0..n), which held it, by extractMin: the
// lowest count alone, or the rule that put it before the others of its
// count.
static PrefixcodeText whyTaken(const ListNode *const *list, int32_t n, const ListNode *node)
{
    bool tiedLeaf = false, tiedMerged = false;
    for (int32_t i = 0; i < n; i++) {
        if (list[i] != node && list[i]->frequency == node->frequency)
            (isLeaf(list[i]) ? tiedLeaf : tiedMerged) = true;
    }
    if (!tiedLeaf && !tiedMerged)
        return PREFIXCODE_RULE_LOWEST;
    if (isLeaf(node))
        return PREFIXCODE_RULE_EARLIER_FIRST;
    return tiedMerged ? PREFIXCODE_RULE_NEWEST_FIRST : PREFIXCODE_RULE_MERGED_FIRST;
}

// Takes node out of list[0..*n), keeping the others' order.
static void takeOut(const ListNode **list, int32_t *n, const ListNode *node)
{
    int32_t at = 0;
    while (at < *n && list[at] != node)
        at++;
    for (; at + 1 < *n; at++)
        list[at] = list[at + 1];
    if (*n > 0)
        --*n;
}

static void drawMerge(PrefixcodePictures *p, StepFate fate, const BuildSeen *seen)
{
    PrefixcodeText first = whyTaken(p->pass, p->passEntries, seen->first);
    takeOut(p->pass, &p->passEntries, seen->first);
    PrefixcodeText second = whyTaken(p->pass, p->passEntries, seen->second);
    char names[3][NAME_ROOM];
    nameOf(&p->names, seen->first, names[0]);
    nameOf(&p->names, seen->second, names[1]);
    nameOf(&p->names, seen->combined, names[2]);
    const Value values[] = {stringValue(names[0]),      numberValue(seen->first->frequency),
                            stringValue(names[1]),      numberValue(seen->second->frequency),
                            stringValue(names[2]),      numberValue(seen->combined->frequency),
                            stringValue(say(p, first)), stringValue(say(p, second))};
    const TreeDraw d = {.p = p,
                        .preorder = false,
                        .codes = false,
                        .products = false,
                        .marked = {seen->first, seen->second, seen->combined},
                        .walked = nullptr,
                        .walkedCount = 0};
    drawStep(p, fate == STEP_DRAWN ? &prefixcodeBook.kinds[PREFIXCODE_MERGE] : nullptr, values, 8, -1, &d);
}

static void drawCode(PrefixcodePictures *p, StepFate fate, const BuildSeen *seen)
{
    // The path from the root, which is the list's only entry, down the
    // branches the code names.
    const ListNode *path[256];
    int32_t n = 0;
    for (const ListNode *node = p->list; node != nullptr && node != seen->leaf && n < seen->depth; n++) {
        path[n] = node;
        node = seen->leaf->code[n] == '0' ? node->left : node->right;
    }
    char name[NAME_ROOM];
    nameOf(&p->names, seen->leaf, name);
    const Value values[] = {stringValue(name), stringValue(seen->leaf->code)};
    PrefixcodeKind kind = seen->depth > 0 ? PREFIXCODE_CODE : PREFIXCODE_CODE_EMPTY;
    const TreeDraw d = {.p = p,
                        .preorder = false,
                        .codes = true,
                        .products = false,
                        .marked = {seen->leaf, nullptr, nullptr},
                        .walked = path,
                        .walkedCount = n};
    drawStep(p, fate == STEP_DRAWN ? &prefixcodeBook.kinds[kind] : nullptr, values, 2, -1, &d);
}

// Writes into sum each leaf's count times depth, " + " between them, and
// " = " and the total; terms that do not fit are left out as "...".
static void sumOf(const ListNode *node, int32_t depth, char *sum, size_t room, size_t *used)
{
    if (node == nullptr)
        return;
    if (!isLeaf(node)) {
        sumOf(node->left, depth + 1, sum, room, used);
        sumOf(node->right, depth + 1, sum, room, used);
        return;
    }
    char term[48];
    int n =
        std::snprintf(term, sizeof term, "%s%" PRId32 " × %" PRId32, *used > 0 ? " + " : "", node->frequency, depth);
    if (*used + static_cast<size_t>(n) + 8 < room) {
        std::memcpy(sum + *used, term, static_cast<size_t>(n) + 1);
        *used += static_cast<size_t>(n);
    } else if (std::strstr(sum, "...") == nullptr) {
        std::memcpy(sum + *used, " + ...", 7);
        *used += 6;
    }
}

static void drawWeigh(PrefixcodePictures *p, StepFate fate, const BuildSeen *seen)
{
    char sum[512] = "";
    size_t used = 0;
    sumOf(seen->leaf, 0, sum, sizeof sum - 32, &used);
    std::snprintf(sum + used, sizeof sum - used, "%s%" PRId64, used > 0 ? " = " : "", seen->total);
    const Value values[] = {numberValue(p->names.leaves), stringValue(sum)};
    const TreeDraw d = {
        .p = p, .preorder = false, .codes = true, .products = true, .marked = {}, .walked = nullptr, .walkedCount = 0};
    drawStep(p, fate == STEP_DRAWN ? &prefixcodeBook.kinds[PREFIXCODE_WEIGH] : nullptr, values, 2, -1, &d);
}

static void seeBuildForSteps(void *context, const BuildSeen *seen)
{
    auto *p = static_cast<PrefixcodePictures *>(context);
    if (seen->kind == BUILD_BEGUN) {
        nameLeaves(&p->names, seen->list);
        p->list = seen->list;
        return;
    }
    if (seen->kind == BUILD_PASS) {
        p->passEntries = 0;
        for (const ListNode *entry = seen->list; entry != nullptr && p->passEntries < 256; entry = entry->next)
            p->pass[p->passEntries++] = entry;
        return;
    }
    Phase phase = seen->kind == BUILD_MERGED ? MERGE : seen->kind == BUILD_CODED ? CODE : WEIGH;
    StepFate fate = takeOperation(&p->run, phase);
    if (seen->kind == BUILD_MERGED) {
        nameMerged(&p->names, seen->combined);
        p->list = seen->list;
    }
    if (fate == STEP_FOLDED)
        return;
    if (seen->kind == BUILD_MERGED)
        drawMerge(p, fate, seen);
    else if (seen->kind == BUILD_CODED)
        drawCode(p, fate, seen);
    else
        drawWeigh(p, fate, seen);
}

static bool runOnce(void *context, int in, FILE * /*answer*/, bool /*drawing*/)
{
    return prefixcode(in, nullptr, &static_cast<PrefixcodePictures *>(context)->watch);
}

// The second run names its nodes anew, as it makes them.
static void forget(void *context)
{
    auto *p = static_cast<PrefixcodePictures *>(context);
    p->names = {};
    p->list = nullptr;
}

static const SteppedRun stepped = {.run = runOnce, .forget = forget, .phases = &phases};

bool runPrefixcodeSteps(FILE *out, Language language)
{
    // The names of a tree's 511 nodes at most and the list's order are kept:
    // on the heap, not the stack.
    auto *pictures = static_cast<PrefixcodePictures *>(emalloc(sizeof(PrefixcodePictures)));
    *pictures = {};
    pictures->out = out;
    pictures->language = language;
    pictures->run.plan.phases = PHASES;
    pictures->insert = {.see = seeInsertForSteps, .context = pictures};
    pictures->build = {.see = seeBuildForSteps, .context = pictures};
    pictures->watch = {.insert = &pictures->insert, .build = &pictures->build};
    bool ran = runSteps(&stepped, pictures, &pictures->run, language);
    std::free(pictures);
    return ran;
}
