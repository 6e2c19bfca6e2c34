// Generated stage documents for the benchmarks: a profile, a long map route, filler blocks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qex::bench {

// About target_bytes of CR LF text: filler, a profile of 1000 sections with 100 checkpoints,
// a <top> route of x/y points with 100 checkpoint markers (about 40 % of the bytes), isolated
// buildings as filler.
std::string GenerateStage(std::size_t target_bytes);

// The floor of any reading that looks at every tag of a document: one memchr call per ">". A
// figure of the machine alone, which no change of the program moves. Returns the tags.
std::size_t CountTagsByMemchr(std::string_view document);

} // namespace qex::bench
