// The output of qex-profiler-cli parse: the parsed profile as JSON.
#pragma once

#include <string>

#include "model/profile.h"

namespace qex::cli {

// Start and end altitude, total distance, sections (length, slope, line), checkpoints and route
// lengths; every float a JSON string holding its FloatToStr text, so that no JSON reader rounds it.
std::string ParseJson(const Profile& profile);

} // namespace qex::cli
