// A traced profile written into the document: appended after the last section, or in place
// of the start altitude and the section lines.
#pragma once

#include <string_view>

#include "analysis/round_sections.h"
#include "edit/edit_result.h"
#include "model/profile.h"

namespace qex {

// Appending: profile's sections as lines of their own (4 blanks, as the click insertion
// writes them) directly after the last section's line; profile.startAltitude is not used.
// Replacing: the start-altitude line and the section lines as ImportProfile replaces them,
// checkpoint lines left where they stand. Every other byte stays. state must be parsed
// from document. Raises qex::Error for a profile without sections.
EditResult ApplyTrace(std::string_view document, const Profile& parsed, const RoundedProfile& profile, bool append);

} // namespace qex
