/*
 * Takes a file's stamp from a single stat call; a failed call or a folder gives the default stamp.
 */
#include "io/file_stamp.h"

#include <sys/stat.h>

namespace qex {

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    return FileStamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, static_cast<std::int64_t>(st.st_size),
                     static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

} // namespace qex
