// A right click into the chart beyond the profile's end appends the section that reaches it.
#pragma once

#include <string_view>

#include "edit/edit_result.h"
#include "model/messages.h"
#include "model/profile.h"

namespace qex {

// (x, y): pixel of the press in a chart chartHeight pixels high, origin top left.
// profile must be parsed from document. Results:
//  - left of distance 0: unchanged, nothing else to do;
//  - walk limit or the click on the profile's end: messages[25] / messages[26], unchanged;
//  - beyond the end: the new section line inserted after the last section's line;
//  - above an existing section: unchanged.
// The last two ask for one more parse and redraw. Raises qex::Error on a float fault.
EditResult InsertPointAt(std::string_view document, const Profile& profile, const MessageTable& messages, int x, int y,
                         int chartHeight);

// The same for a click already turned into whole kilometres and metres (km < 0: unchanged).
EditResult InsertPointTo(std::string_view document, const Profile& profile, const MessageTable& messages, long long km,
                         long long metres);

} // namespace qex
