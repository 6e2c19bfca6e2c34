// Reading whole regular files, with errors that name the path and the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

// The largest stage file the programs read: ten times any stage a game ships.
inline constexpr std::size_t kMaxStageBytes = std::size_t{1} << 30;
inline constexpr const char* kMaxStageSizeText = "1 GiB";

// Advice that the pages of [data, data + bytes) be large ones (2 MiB) where they are whole. A
// buffer of megabytes would otherwise be touched page by page (4 KiB each) on its first use, and
// on many machines those first touches cost far more than the writing itself. Only advice.
void AdviseLargePages(void* data, std::size_t bytes);

// The whole file as bytes, read in one go into a buffer sized from the file's size. Only a
// regular file is read: it is opened without waiting (a pipe without a writer would block
// the open) and anything else is refused with "Cannot read <path>: Not a regular file".
// Raises "Cannot read <path>: <reason>", "Cannot read <path>: the file is larger than
// <maxText>" and "Not enough memory for <path>".
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes = kMaxStageBytes,
                            const char* maxText = kMaxStageSizeText);

// The same bytes for a reader that only reads them: the file mapped into memory, neither copied
// nor a buffer filled for it (on a large stage both cost more than the reading itself). Opened,
// checked and refused as ReadRegularFile does; a file that reports no size (as some kernel files
// do) is read into a buffer instead. While mapped, the file must not shrink: a read past its new
// end raises SIGBUS.
class MappedFile {
public:
    explicit MappedFile(const std::string& path, std::size_t maxBytes = kMaxStageBytes,
                        const char* maxText = kMaxStageSizeText);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return mapped_ ? std::string_view(mapped_, size_) : std::string_view(read_); }

private:
    const char* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::string read_;
};

} // namespace qex
