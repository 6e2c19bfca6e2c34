#include "io/file_read.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/extended.h"

namespace qex {
namespace {

// Room for size bytes in text. A stage of megabytes would otherwise be touched page by page
// (4 KiB each) by the zero fill and the read, and on many machines those first touches cost
// far more than the copy itself; large pages for the buffer make them few.
void ReserveForRead(std::string& text, std::size_t size) {
    text.reserve(size);
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    if (size < 2 * kLargePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (begin + size) & ~(kLargePage - 1);
    // Only advice: where the system declines, the buffer works as it is.
    if (to > from) ::madvise(text.data() + (from - begin), to - from, MADV_HUGEPAGE);
}

} // namespace

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, const char* maxText) {
    const auto fail = [&](const std::string& reason) { throw Error("Cannot read " + path + ": " + reason); };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) fail("Not a regular file");
    const auto tooLarge = [&] { fail(std::string("the file is larger than ") + maxText); };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) tooLarge();

    std::string bytes;
    std::size_t done = 0;
    try {
        // One byte more than the size tells the end in the same call; a file that grew while
        // being read (or reports no size, as some kernel files do) is read on to its end.
        ReserveForRead(bytes, static_cast<std::size_t>(st.st_size) + 1);
        bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        for (;;) {
            if (done == bytes.size()) {
                if (done > maxBytes) tooLarge();
                bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(std::strerror(errno));
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        throw Error("Not enough memory for " + path);
    }
    if (done > maxBytes) tooLarge();
    bytes.resize(done);
    return bytes;
}

} // namespace qex
