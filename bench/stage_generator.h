// Generated stage documents for the benchmarks: a profile, a long map route, filler blocks.
#pragma once

#include <cstddef>
#include <string>

namespace qex::bench {

// About target_bytes of CR LF text: filler, a profile of 1000 sections with 100 checkpoints,
// a <top> route of x/y points with 100 checkpoint markers (about 40 % of the bytes), isolated
// buildings as filler.
std::string GenerateStage(std::size_t target_bytes);

} // namespace qex::bench
