// Linked into test builds of the programs with --wrap=malloc,realloc,calloc,free:
// the allocation whose number FAILALLOC_AT names fails, as it would when
// memory runs out, and every other one is served.  When FAILALLOC_LIVE
// names a file, the number of blocks still allocated at exit is written to
// it.  Only the program's own calls are counted; the C library's inner ones
// are not wrapped.
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// The linker's --wrap fixes these names.
// NOLINTBEGIN(bugprone-reserved-identifier)

extern "C" void *__real_malloc(size_t size);
extern "C" void *__real_realloc(void *block, size_t size);
extern "C" void *__real_calloc(size_t count, size_t size);
extern "C" void __real_free(void *block);

namespace {

long failAt = -1;
long made = 0;
long live = 0;

bool fails()
{
    if (failAt < 0) {
        const char *at = std::getenv("FAILALLOC_AT");
        failAt = at != nullptr ? std::strtol(at, nullptr, 10) : 0;
    }
    return ++made == failAt;
}

void *counted(void *block)
{
    live += block != nullptr;
    return block;
}

// Runs after main has returned, or exit() was called.
__attribute__((destructor)) void writeLive()
{
    const char *path = std::getenv("FAILALLOC_LIVE");
    if (path == nullptr)
        return;
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    // No stdio and no std::string here: the program's own streams may be
    // shut, and the C++ library is not linked.
    char digits[24];
    size_t at = sizeof digits;
    unsigned long n = live < 0 ? 0 : static_cast<unsigned long>(live);
    do {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    (void)!write(fd, digits + at, sizeof digits - at);
    close(fd);
}

} // namespace

extern "C" void *__wrap_malloc(size_t size)
{
    return fails() ? nullptr : counted(__real_malloc(size));
}

extern "C" void *__wrap_realloc(void *block, size_t size)
{
    if (fails())
        return nullptr;
    void *moved = __real_realloc(block, size);
    // A block that moves is still one block.
    if (block == nullptr)
        counted(moved);
    return moved;
}

extern "C" void *__wrap_calloc(size_t count, size_t size)
{
    return fails() ? nullptr : counted(__real_calloc(count, size));
}

extern "C" void __wrap_free(void *block)
{
    live -= block != nullptr;
    __real_free(block);
}
// NOLINTEND(bugprone-reserved-identifier)
