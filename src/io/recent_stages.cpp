/*
 * Keeps a short list of stage paths, newest first and without duplicates, in numbered keys of the
 * settings file; the list functions work on copies, and only reading and writing touch the file.
 */
#include "io/recent_stages.h"

#include <algorithm>

#include "io/ini_file.h"

namespace qex {
namespace {

std::string Key(std::size_t index) { return "Stage" + std::to_string(index + 1); }

} // namespace

std::vector<std::string> WithRecentStage(std::vector<std::string> recent, const std::string& path) {
    // Removing the path first means that a stage opened again moves to the front instead of
    // appearing twice.
    recent = WithoutRecentStage(std::move(recent), path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kMaxRecentStages) recent.resize(kMaxRecentStages);
    return recent;
}

std::vector<std::string> WithoutRecentStage(std::vector<std::string> recent, const std::string& path) {
    std::erase(recent, path);
    return recent;
}

std::vector<std::string> ReadRecentStages(const std::string& settingsPath) {
    const IniFile ini(settingsPath);
    std::vector<std::string> recent;
    for (std::size_t i = 0; i < kMaxRecentStages; ++i) {
        const std::string path = ini.ReadString(kRecentSection, Key(i), "");
        if (!path.empty() && std::find(recent.begin(), recent.end(), path) == recent.end()) recent.push_back(path);
    }
    return recent;
}

void WriteRecentStages(const std::string& settingsPath, const std::vector<std::string>& recent) {
    // A path with a line break cannot be an INI value: it is left out rather than failing the write.
    std::vector<std::string> values;
    for (const std::string& path : recent)
        if (path.find_first_of("\r\n") == std::string::npos && values.size() < kMaxRecentStages) values.push_back(path);
    // Pads with empty strings so that slots beyond a shortened list are overwritten;
    // ReadRecentStages skips them.
    values.resize(kMaxRecentStages);
    IniFile ini(settingsPath);
    // Each call saves the file, so an error partway leaves the earlier slots already updated.
    for (std::size_t i = 0; i < kMaxRecentStages; ++i) ini.WriteString(kRecentSection, Key(i), values[i]);
}

} // namespace qex
