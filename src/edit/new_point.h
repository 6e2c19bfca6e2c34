// The new point dialog's OK: one section appended at the end of the profile.
#pragma once

#include <string>
#include <string_view>

#include "edit/edit_result.h"
#include "model/profile.h"

namespace qex {

// The dialog's three field texts as typed.
struct NewPointFields {
    std::string distance; // [km] from the stage start; empty = slope mode
    std::string height;   // [m] altitude of the new end point
    std::string slope;    // [percent], written exactly as typed in slope mode
};

// Reads the profile's end from the cumulative table's totals (0 when they cannot be formed,
// as the chart's read-outs show them) and places the tag in front of the first "</profile>"; without
// one, on a line of its own after the last section's line (profile parsed from document).
// Unchanged when the distance equals the total, or in slope mode when the slope is empty.
// Raises qex::Error for a field that does not convert and for a slope of 0.
EditResult InsertNewPoint(std::string_view document, const Profile& profile, const NewPointFields& fields);

} // namespace qex
