// Measures the map route of the <top> block, cut into stretches at the checkpoint markers.
#pragma once

#include <string_view>

#include "model/profile.h"
#include "model/profile_parser.h"
#include "model/profile_scan.h"

namespace qex {

// Refills CheckpointRouteLength. False at a value that does not convert or a step that is no
// finite number, keeping the stretches summed so far. *reading, when given, holds the
// document bytes of the coordinate read last: the one that failed, or the one whose step
// faulted.
bool MeasureRoute(Profile& profile, std::string_view document, ParseStop* reading = nullptr);
// The same for the document's route block, found already, with the places of its markers
// where they are known (see RouteScanner).
bool MeasureRoute(Profile& profile, std::string_view document, RouteBlockSpan block, const EveryPlace* markers,
                  ParseStop* reading);

} // namespace qex
