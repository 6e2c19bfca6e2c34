/*
 * Opens a picture by the bytes of its path, accepts it only if it is a regular file, and lets Qt
 * read it through the open descriptor. The descriptor stays open as long as the object, so the
 * name from QtPath must not be used after that.
 */
#include "cli/picture_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/extended.h"
#include "view/overlay_picture.h"

namespace qex::cli {

PictureFile::PictureFile(std::string path) : path_(std::move(path)) {
    // Closes the descriptor itself, because the destructor does not run when the constructor
    // throws.
    const auto fail = [&](const std::string& reason) {
        if (fd_ >= 0) ::close(fd_);
        throw Error("Cannot read the picture '" + path_ + "': " + reason);
    };
    // Without O_NONBLOCK the open of a pipe that nobody writes would never return.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) fail(errno == ENOENT ? std::string("no such file") : std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) fail("a folder, not a picture");
    if (!S_ISREG(st.st_mode)) fail("not a regular file");
}

PictureFile::~PictureFile() {
    if (fd_ >= 0) ::close(fd_);
}

QImage PictureFile::Load() const { return view::LoadOverlayPicture(QtPath(), path_); }

QString PictureFile::QtPath() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

} // namespace qex::cli
