/*
 * Builds a rank watcher that writes the built list when ranking begins and one line for each
 * exchange; other kinds, such as RANK_PRINTED, write nothing.
 */
#include "trace.h"

#include <cinttypes>

#include "show.h"

// Writes a payload as the trace shows it: its byte, count and first position.
static void putPayload(FILE *out, unsigned char c, int32_t frequency, int32_t order)
{
    std::fputc('\'', out);
    putShown(out, reinterpret_cast<const char *>(&c), 1, SHOW_BYTE);
    std::fprintf(out, "' %" PRId32 " at %" PRId32, frequency, order);
}

static void traceList(FILE *out, const ListNode *head)
{
    int32_t i = 0;
    for (const ListNode *entry = head; entry != nullptr; entry = entry->next, i++) {
        std::fprintf(out, "entry %" PRId32 ": ", i);
        putPayload(out, entry->c, entry->frequency, entry->order);
        std::putc('\n', out);
    }
}

static void seeRanking(void *context, const RankSeen *seen)
{
    auto *out = static_cast<FILE *>(context);
    if (seen->kind == RANK_BEGUN) {
        traceList(out, seen->head);
    } else if (seen->kind == RANK_EXCHANGED) {
        // The payloads have changed places: index holds what current held.
        std::fprintf(out, "swap %" PRId32 " %" PRId32 ": ", seen->i, seen->j);
        // After the exchange, index holds current's old payload, so printing index first shows
        // current's and then index's payload as they stood before it.
        putPayload(out, seen->index->c, seen->index->frequency, seen->index->order);
        std::fputs(" <> ", out);
        putPayload(out, seen->current->c, seen->current->frequency, seen->current->order);
        std::putc('\n', out);
    }
}

RankWatch traceTally(FILE *out)
{
    // The stream itself is the context, so out must stay open while the watcher is in use.
    return {.see = seeRanking, .context = out};
}
