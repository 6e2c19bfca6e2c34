/*
 * Resolves /proc/self/exe and cuts off the file name; a lookup that fails gives "/", not an error.
 */
#include "io/executable_folder.h"

#include <filesystem>
#include <system_error>

namespace qex {

std::string ExecutableFolder() {
    std::error_code error;
    const std::string folder = std::filesystem::canonical("/proc/self/exe", error).parent_path().string();
    return folder.ends_with('/') ? folder : folder + "/";
}

} // namespace qex
