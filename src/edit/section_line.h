// The section lines that the click insertion and the new point dialog write, and their place.
#pragma once

#include <string>
#include <string_view>

#include "model/profile.h"

namespace qex {

inline constexpr std::string_view kIndent4 = "    ";

// indent + <section length="length" slope="slope" />
std::string SectionLine(std::string_view indent, std::string_view length, std::string_view slope);

// The document with line inserted as a line of its own directly after the last section's
// line. A profile without sections has nowhere to continue from, so the line goes after the
// start-altitude tag's line; without that tag in front of the "</profile>" line; else last.
// profile must be parsed from document.
std::string InsertAfterLastSection(std::string_view document, const Profile& profile, std::string_view line);

} // namespace qex
