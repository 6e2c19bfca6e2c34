// File ages as date-time values: days since 1899-12-30, the fraction being the time of day.
#pragma once

#include <ctime>
#include <string>

namespace qex {

inline constexpr const char* kInvalidDateEncode = "Invalid argument to date encode";

// Local-time fields on the two-second grid, years 1980 to 2107, as a date-time.
// Raises kInvalidDateEncode outside that range.
double EncodeFileTime(const std::tm& local);

// The last-write time of the file at path (a folder or a missing path has none), in local
// time, cut to the two-second grid. Raises kInvalidDateEncode when there is none or its
// year lies outside 1980 to 2107.
double FileDateTime(const std::string& path);

} // namespace qex
