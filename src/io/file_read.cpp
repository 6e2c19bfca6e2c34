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

void AdviseLargePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * kLargePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (begin + bytes) & ~(kLargePage - 1);
    // Only advice: where the system declines, the buffer works as it is.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

namespace {

// Room for size bytes in text, on large pages where the system gives them.
void ReserveForRead(std::string& text, std::size_t size) {
    text.reserve(size);
    AdviseLargePages(text.data(), size);
}

// An open regular file; raises the errors of ReadRegularFile for anything else.
class RegularFile {
public:
    RegularFile(const std::string& path, std::size_t maxBytes, const char* maxText)
        : path_(path), maxBytes_(maxBytes), maxText_(maxText) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) Fail(std::strerror(errno));
        struct stat st {};
        if (::fstat(fd_, &st) != 0) Fail(std::strerror(errno));
        if (!S_ISREG(st.st_mode)) Fail("Not a regular file");
        if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) FailTooLarge();
        size_ = static_cast<std::size_t>(st.st_size);
    }
    ~RegularFile() { ::close(fd_); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int fd() const { return fd_; }
    std::size_t size() const { return size_; } // as the file reports it

    // The whole file read into a buffer.
    std::string Read() const {
        std::string bytes;
        std::size_t done = 0;
        try {
            // One byte more than the size tells the end in the same call; a file that grew while
            // being read (or reports no size, as some kernel files do) is read on to its end.
            ReserveForRead(bytes, size_ + 1);
            bytes.resize(size_ + 1);
            for (;;) {
                if (done == bytes.size()) {
                    if (done > maxBytes_) FailTooLarge();
                    bytes.resize(std::min(bytes.size() * 2, maxBytes_ + 1));
                }
                const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    Fail(std::strerror(errno));
                }
                if (n == 0) break;
                done += static_cast<std::size_t>(n);
            }
        } catch (const std::bad_alloc&) {
            throw Error("Not enough memory for " + path_);
        }
        if (done > maxBytes_) FailTooLarge();
        bytes.resize(done);
        return bytes;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw Error("Cannot read " + path_ + ": " + reason); }
    [[noreturn]] void FailTooLarge() const { Fail(std::string("the file is larger than ") + maxText_); }

    std::string path_;
    std::size_t maxBytes_;
    const char* maxText_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

} // namespace

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, const char* maxText) {
    return RegularFile(path, maxBytes, maxText).Read();
}

MappedFile::MappedFile(const std::string& path, std::size_t maxBytes, const char* maxText) {
    const RegularFile file(path, maxBytes, maxText);
    if (file.size() > 0) {
        // The pages are mapped at once: a stage is read from its start to its end anyway.
        void* mapped = ::mmap(nullptr, file.size(), PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd(), 0);
        if (mapped != MAP_FAILED) {
            mapped_ = static_cast<const char*>(mapped);
            size_ = file.size();
            return;
        }
    }
    read_ = file.Read();
}

MappedFile::~MappedFile() {
    if (mapped_) ::munmap(const_cast<char*>(mapped_), size_);
}

} // namespace qex
