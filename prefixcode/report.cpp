#include "report.h"

#include <cinttypes>
#include <cstring>

// Most codes are short: those of up to SHORTCODE characters are copied
// from a zero-padded table at that fixed width, one move where a copy of
// the code's own length is a library call per input byte.  What lands past
// a code's end is overwritten by the next code, or never written out.
constexpr size_t SHORTCODE = 16;

// Codes are gathered into blocks before they go to the stream: one stream
// call per input byte would cost more than the coding itself.
static void writeCodes(FILE *out, const TextBuffer *text, char *const lookup[256])
{
    size_t length[256];
    char padded[256][SHORTCODE] = {};
    for (int c = 0; c < 256; c++) {
        length[c] = lookup[c] != nullptr ? std::strlen(lookup[c]) : 0;
        if (length[c] <= SHORTCODE && length[c] > 0)
            std::memcpy(padded[c], lookup[c], length[c]);
    }
    char block[INPUT_BLOCK];
    size_t used = 0;
    // Locals, as the stores into block might otherwise change them.
    const unsigned char *bytes = text->bytes;
    size_t n = text->length;
    for (size_t i = 0; i < n; i++) {
        unsigned char byte = bytes[i];
        if (used + SHORTCODE + length[byte] > sizeof block) {
            std::fwrite(block, 1, used, out);
            used = 0;
        }
        if (length[byte] <= SHORTCODE)
            std::memcpy(block + used, padded[byte], SHORTCODE);
        else
            std::memcpy(block + used, lookup[byte], length[byte]);
        used += length[byte];
    }
    std::fwrite(block, 1, used, out);
}

void writeReport(FILE *out, const TextBuffer *text, char *const lookup[256], int64_t wpl)
{
    writeCodes(out, text, lookup);

    // The echo is the text as a string: it ends at the first zero byte.
    size_t echoed = text->length;
    if (const void *zero = std::memchr(text->bytes, 0, text->length))
        echoed = static_cast<size_t>(static_cast<const unsigned char *>(zero) - text->bytes);
    std::putc('\n', out);
    std::fwrite(text->bytes, 1, echoed, out);
    std::fprintf(out, "\n%" PRId64, wpl);
}
