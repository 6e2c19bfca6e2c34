// The new point dialog's OK: one section appended at the end of the profile.
#pragma once

#include <string>
#include <string_view>

#include "edit/edit_result.h"
#include "model/extended.h"
#include "model/messages.h"
#include "model/profile.h"

namespace qex {

// The dialog's three field texts as typed.
struct NewPointFields {
    std::string distance; // [km] from the stage start; empty = slope mode
    std::string height;   // [m] altitude of the new end point
    std::string slope;    // [percent], written exactly as typed in slope mode
};

// The dialog's field that an error of InsertNewPoint is about.
enum class NewPointField { Distance, Height, Slope };

class NewPointError : public Error {
public:
    NewPointError(const std::string& message, NewPointField at) : Error(message), field(at) {}
    NewPointField field;
};

// Reads the profile's end from the cumulative table and places the tag in front of the first
// "</profile>"; without one, on a line of its own after the last section's line (profile parsed
// from document). Unchanged when the distance equals the total, or in slope mode when the slope
// is empty. A new section of length 0 or less is refused with Messages[MsgNewSectionBeforeEnd]
// (the distance field's fault in distance mode, the height field's in slope mode). Raises
// NewPointError for a field that does not convert and for a slope of 0.
EditResult InsertNewPoint(std::string_view document, const Profile& profile, const MessageTable& messages,
                          const NewPointFields& fields);

} // namespace qex
