// Reading whole regular files, with errors that name the path and the reason.
#pragma once

#include <cstddef>
#include <string>

namespace qex {

// The largest stage file the programs read: ten times any stage a game ships.
inline constexpr std::size_t kMaxStageBytes = std::size_t{1} << 30;
inline constexpr const char* kMaxStageSizeText = "1 GiB";

// The whole file as bytes, read in one go into a buffer sized from the file's size. Only a
// regular file is read: it is opened without waiting (a pipe without a writer would block
// the open) and anything else is refused with "Cannot read <path>: Not a regular file".
// Raises "Cannot read <path>: <reason>", "Cannot read <path>: the file is larger than
// <maxText>" and "Not enough memory for <path>".
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes = kMaxStageBytes,
                            const char* maxText = kMaxStageSizeText);

} // namespace qex
