// Replacing whole files atomically, with errors that name the path and the reason.
#pragma once

#include <string>
#include <string_view>

namespace qex {

enum class ReadOnlyFile { Refuse, Replace };

// An existing regular file at path (through links) that this process may not write: one
// without any write permission bit, or one the process has no write access to.
bool IsReadOnlyFile(const std::string& path);

// Writes bytes beside the file and renames them over path, so that path holds either the old
// or the new content, never a part:
// - the bytes go to an unnamed file in the target's folder, named (hidden) only for the
//   moment of the rename; where the file system has no unnamed files, to a hidden named one;
//   both are flushed to disk before the rename, and the folder after it;
// - an existing file keeps its permission bits, and its owner and group where the process
//   may set them;
// - a link keeps pointing to its file, which is the one replaced; a link to nothing is refused;
// - a file with several hard links is refused, since the replace would split them;
// - a read-only file is refused unless readOnly is Replace; anything but a regular file is
//   refused.
// Raises "Cannot write <path>: <reason>"; the old file then stays whole and no temporary file
// is left.
void WriteFileAtomically(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

// For a program that SIGINT, SIGTERM or SIGHUP may end: the hidden file of a replace under way
// is removed before the signal ends the process.
void RemoveTempFilesOnSignals();

} // namespace qex
