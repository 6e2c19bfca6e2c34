// Reads the profile tags (start altitude, sections, checkpoints) out of the document text.
#pragma once

#include <string_view>

#include "model/profile.h"

namespace qex {

// Refills SectionTable, StartAltitude and both checkpoint tables from the document, then
// runs MeasureRoute and rebuilds the cumulative table. Never raises: a value that does not convert ends the parse silently,
// keeping what was stored before it.
void ParseProfile(Profile& profile, std::string_view document);

// Number of CR characters in text.
long CountLineBreaks(std::string_view text);

} // namespace qex
