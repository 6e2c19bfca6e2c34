// The stages last loaded or saved, newest first, kept in the settings file under keys of
// their own (section "recent", keys Stage1 to Stage10).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qex {

inline constexpr std::size_t kMaxRecentStages = 10;
inline constexpr const char* kRecentSection = "recent";

// The list with path at the top: moved there when it was already listed, the oldest entry
// dropped beyond kMaxRecentStages.
std::vector<std::string> WithRecentStage(std::vector<std::string> recent, const std::string& path);

// Without path (when a listed stage has gone).
std::vector<std::string> WithoutRecentStage(std::vector<std::string> recent, const std::string& path);

// The list kept in the settings file; empty and repeated entries are skipped.
std::vector<std::string> ReadRecentStages(const std::string& settingsPath);

// Stores the list, an empty value for each unused key; raises "Unable to write to <path>:
// <reason>" as the settings write does.
void WriteRecentStages(const std::string& settingsPath, const std::vector<std::string>& recent);

} // namespace qex
