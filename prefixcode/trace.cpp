/*
 * Writes a plain-text trace of prefixcode's build by answering the build's watch callbacks.
 * beginPrefixcodeTrace points the record's watcher at seeBuild, with the record itself as the
 * context. seeBuild keeps names in trace->names as nodes appear: it names the leaves when the
 * build begins and each merged node when it is made. Later lines can therefore name any entry.
 */
#include "trace.h"

#include <cinttypes>

// Writes node's name and count.
static void putEntry(const PrefixcodeTrace *trace, const ListNode *node)
{
    char name[NAME_ROOM];
    nameOf(&trace->names, node, name);
    std::fprintf(trace->out, "%s %" PRId32, name, node->frequency);
}

// Nothing is written when codes are made: they are listed together after the sum, read from each
// leaf's own code field.
static void seeBuild(void *context, const BuildSeen *seen)
{
    auto *trace = static_cast<PrefixcodeTrace *>(context);
    FILE *out = trace->out;
    switch (seen->kind) {
    case BUILD_BEGUN:
        nameLeaves(&trace->names, seen->list);
        break;
    case BUILD_PASS:
        std::fputs("list", out);
        for (const ListNode *entry = seen->list; entry != nullptr; entry = entry->next) {
            std::fputs(entry == seen->list ? " " : ", ", out);
            putEntry(trace, entry);
        }
        std::putc('\n', out);
        break;
    case BUILD_MERGED:
        // The merged node is named before it is written, since putEntry looks its name up.
        nameMerged(&trace->names, seen->combined);
        std::fputs("merge ", out);
        putEntry(trace, seen->first);
        std::fputs(" + ", out);
        putEntry(trace, seen->second);
        std::fputs(" = ", out);
        putEntry(trace, seen->combined);
        std::putc('\n', out);
        break;
    case BUILD_CODED:
        break;
    case BUILD_WEIGHED:
        // Leaves are gone through in the order nameLeaves stored them.
        for (int32_t i = 0; i < trace->names.leaves; i++) {
            const ListNode *leaf = trace->names.leaf[i];
            char name[NAME_ROOM];
            nameOf(&trace->names, leaf, name);
            std::fprintf(out, "code %s %s\n", name, leaf->code[0] != '\0' ? leaf->code : "-");
        }
        std::fprintf(out, "weighted path length %" PRId64 "\n", seen->total);
        break;
    }
}

void beginPrefixcodeTrace(PrefixcodeTrace *trace, FILE *out)
{
    trace->out = out;
    trace->names = {};
    trace->build = {.see = seeBuild, .context = trace};
}
