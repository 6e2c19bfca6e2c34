#include "io/atomic_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/extended.h"

namespace qex {
namespace {

namespace fs = std::filesystem;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

// The hidden file that exists while a replace is under way, for the signal handler.
char pendingTemp[PATH_MAX];
volatile std::sig_atomic_t hasPendingTemp = 0;

void OnEndingSignal(int signal) {
    if (hasPendingTemp) ::unlink(pendingTemp);
    // The handler was reset on entry: the raised signal ends the process once this returns.
    ::raise(signal);
}

// Holds back the ending signals while a hidden file is made, named or renamed, so that the
// handler always knows whether one exists.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : kEndingSignals) sigaddset(&held, s);
        ::pthread_sigmask(SIG_BLOCK, &held, &old_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t old_;
};

struct Target {
    std::string path;   // the file that is replaced: path itself, or the file its link names
    std::string folder; // its folder with a trailing "/", or "" for the working folder
    std::string name;
    bool exists = false;
    struct stat st {};
};

bool IsReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

// The hidden file with the new content until it is renamed over the target.
class TempFile {
public:
    explicit TempFile(const Target& target) : target_(target) {}
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) {
            const EndingSignalsHeld held;
            ::unlink(name_.c_str());
            hasPendingTemp = 0;
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Returns errno, or 0. The file is locked until it is renamed or removed, which tells a
    // later write that a hidden file is in use; a killed process loses its lock.
    int Create() {
        fd_ = ::open(FolderOrDot().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) return Lock();
        // No unnamed files on this kernel or file system: a named one, removed on every path.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        const EndingSignalsHeld held;
        std::string name = HiddenName() + std::to_string(::getpid()) + "-XXXXXX";
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0) return errno;
        Pending(std::move(name));
        if (const int e = Lock()) return e;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd_, 0666 & ~mask) == 0 ? 0 : errno;
    }

    int KeepOwnerAndMode() {
        if (!target_.exists) return 0;
        // Only root may give a file away; an owner may still set one of its groups. Either
        // way the owner's copy stays readable to its owner.
        if (::fchown(fd_, target_.st.st_uid, target_.st.st_gid) != 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), target_.st.st_gid);
        return ::fchmod(fd_, target_.st.st_mode & 07777) == 0 ? 0 : errno;
    }

    int Write(std::string_view bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<std::size_t>(n);
        }
        return ::fsync(fd_) == 0 ? 0 : errno;
    }

    // Names an unnamed file, renames it over the target and flushes the folder.
    int Replace() {
        const EndingSignalsHeld held;
        if (name_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            for (unsigned attempt = 0;; ++attempt) {
                std::string name = HiddenName() + std::to_string(::getpid()) + "-" + std::to_string(attempt);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    Pending(std::move(name));
                    break;
                }
                if (errno != EEXIST || attempt == 100) return errno;
            }
        }
        // The file stays open, and so locked, until its name is gone.
        if (::rename(name_.c_str(), target_.path.c_str()) != 0) return errno;
        name_.clear();
        hasPendingTemp = 0;
        ::close(fd_);
        fd_ = -1;
        const int folder = ::open(FolderOrDot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            // The new file is in place either way; a folder that cannot be flushed is no failure.
            (void)::fsync(folder);
            ::close(folder);
        }
        return 0;
    }

private:
    int Lock() { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; }
    std::string FolderOrDot() const { return target_.folder.empty() ? std::string(".") : target_.folder; }
    std::string HiddenName() const { return target_.folder + "." + target_.name + "."; }
    void Pending(std::string name) {
        name_ = std::move(name);
        if (name_.size() < sizeof pendingTemp) {
            std::memcpy(pendingTemp, name_.c_str(), name_.size() + 1);
            hasPendingTemp = 1;
        }
    }

    const Target& target_;
    int fd_ = -1;
    std::string name_; // set while a named hidden file exists
};

bool AllOf(std::string_view s, bool (*pred)(char)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}

// The process named by a hidden file that TempFile made: ".<name>.<pid>-<attempt>" or
// ".<name>.<pid>-XXXXXX" (six letters or digits); 0 for any other entry.
pid_t TempFileOwner(std::string_view entry, const std::string& name) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto alnum = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); };
    if (entry.size() < name.size() + 2 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry[name.size() + 1] != '.')
        return 0;
    const std::string_view rest = entry.substr(name.size() + 2);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash > 9 || !AllOf(rest.substr(0, dash), digit)) return 0;
    const std::string_view suffix = rest.substr(dash + 1);
    if (!AllOf(suffix, digit) && !(suffix.size() == 6 && AllOf(suffix, alnum))) return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) pid = pid * 10 + (c - '0');
    return pid;
}

// A write that was killed (even at its rename) leaves its hidden file, complete or not. Each
// later write of the same target removes those whose process is gone and whose lock nobody
// holds: a write under way keeps its hidden file locked from just after its creation until the
// rename, and its process is alive in the moment between.
void RemoveLeftTempFiles(const Target& target) {
    DIR* folder = ::opendir(target.folder.empty() ? "." : target.folder.c_str());
    if (!folder) return;
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TempFileOwner(entry->d_name, target.name);
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The name may stand for another file by now.
            struct stat named {};
            if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
                named.st_dev == st.st_dev)
                ::unlinkat(folderFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(folder);
}

} // namespace

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsReadOnly(path, st);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly) {
    const auto fail = [&](const std::string& reason) { throw Error("Cannot write " + path + ": " + reason); };
    const auto failErrno = [&](int error) { fail(std::strerror(error)); };

    Target target;
    target.path = path;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path resolved = fs::canonical(path, error);
        if (error == std::errc::no_such_file_or_directory) fail("the link points to no file");
        if (error) failErrno(error.value());
        target.path = resolved.native();
    }
    const auto slash = target.path.rfind('/');
    target.folder = slash == std::string::npos ? std::string() : target.path.substr(0, slash + 1);
    target.name = target.path.substr(slash == std::string::npos ? 0 : slash + 1);

    if (::stat(target.path.c_str(), &target.st) == 0) {
        target.exists = true;
        if (S_ISDIR(target.st.st_mode)) failErrno(EISDIR);
        // A rename over a device or a pipe would replace the node itself.
        if (!S_ISREG(target.st.st_mode)) fail("not a regular file");
        if (target.st.st_nlink > 1) {
            fail("the file has " + std::to_string(target.st.st_nlink) + " hard links, which a replace would split");
        }
        if (readOnly == ReadOnlyFile::Refuse && IsReadOnly(target.path, target.st)) fail("the file is read-only");
    } else if (errno != ENOENT) {
        failErrno(errno);
    }

    RemoveLeftTempFiles(target);
    TempFile temp(target);
    if (const int e = temp.Create()) failErrno(e);
    if (const int e = temp.KeepOwnerAndMode()) failErrno(e);
    if (const int e = temp.Write(bytes)) failErrno(e);
    if (const int e = temp.Replace()) failErrno(e);
}

void RemoveTempFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : kEndingSignals) ::sigaction(s, &action, nullptr);
}

} // namespace qex
