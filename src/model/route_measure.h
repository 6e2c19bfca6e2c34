// Measures the map route of the <top> block, cut into stretches at the checkpoint markers.
#pragma once

#include <string_view>

#include "model/profile.h"

namespace qex {

// Refills CheckpointRouteLength. Raises the conversion error of a value that does not
// convert, keeping the stretches summed so far (the parse catches it).
void MeasureRoute(Profile& profile, std::string_view document);

} // namespace qex
