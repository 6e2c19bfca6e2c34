#include "io/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/extended.h"

namespace qex {
namespace {

std::string Reason(int error) { return std::strerror(error); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { const int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

} // namespace

std::string ReadFileBytes(const std::string& path) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) throw Error("Cannot read " + path + ": " + Reason(errno));
    if (S_ISDIR(st.st_mode)) throw Error("Cannot read " + path + ": " + Reason(EISDIR));
    std::string bytes;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error("Cannot read " + path + ": " + Reason(errno));
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

namespace {

// The file a link points to, so that the replace keeps the link and changes its target.
std::string LinkTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    auto fail = [&](int error) { throw Error("Cannot write " + path + ": " + Reason(error)); };
    const std::string target = LinkTarget(path);
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "." + name + ".XXXXXX";

    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) fail(EISDIR);
    // A rename over a device or a pipe would replace the node itself.
    if (existed && !S_ISREG(old.st_mode)) throw Error("Cannot write " + path + ": not a regular file");

    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) fail(errno);
    auto abandon = [&](int error) {
        ::unlink(temp.c_str());
        fail(error);
    };
    const mode_t mode = existed ? (old.st_mode & 07777) : (0666 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());
    if (::fchmod(fd.get(), mode) != 0) abandon(errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) abandon(errno);
    if (::close(fd.release()) != 0) abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) abandon(errno);
}

} // namespace qex
