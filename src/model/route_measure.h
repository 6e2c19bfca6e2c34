// Measures the map route of the <top> block, cut into stretches at the checkpoint markers.
#pragma once

#include <string_view>

#include "model/profile.h"
#include "model/profile_parser.h"

namespace qex {

// Refills CheckpointRouteLength. Raises the conversion error of a value that does not
// convert, or the float fault of a step, keeping the stretches summed so far (the parse
// catches it). *reading, when given, holds the document bytes of the coordinate read last:
// the one that failed, or the one whose step faulted.
void MeasureRoute(Profile& profile, std::string_view document, ParseStop* reading = nullptr);

} // namespace qex
