// Reading and atomically replacing whole files, with errors that name the path and the reason.
#pragma once

#include <string>
#include <string_view>

namespace qex {

// The whole file as bytes. Raises qex::Error "Cannot read <path>: <reason>".
std::string ReadFileBytes(const std::string& path);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it
// over path, so that path holds either the old or the new content, never a part. An
// existing file keeps its permission bits; a link keeps pointing to the file it names, which
// is the one replaced; anything but a regular file is refused. Raises qex::Error "Cannot write <path>: <reason>";
// the old file then stays whole and no temporary file is left.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace qex
