// What identifies one state of a file on disk, for noticing a change made by another program.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace qex {

// The modification time to the nanosecond, the size and the file's identity (device and inode).
// A rewrite in place, a replacement by rename and a change within the same second all give
// another stamp; a change of the file's permissions or owner alone does not. Any date, however
// old or far ahead, is a date.
struct FileStamp {
    std::int64_t modifiedSeconds = 0; // since 1970-01-01 UTC
    long modifiedNanoseconds = 0;
    std::int64_t size = -1; // [bytes]; -1: no file was stamped (nothing loaded yet)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path, following links; a stamp with size -1 when there is no file
// there (a missing path, a folder, a path that cannot be examined), which equals no real stamp.
FileStamp StampOf(const std::string& path);

} // namespace qex
