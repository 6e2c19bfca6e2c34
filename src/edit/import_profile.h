// An imported profile written into the document in place of its profile lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/round_sections.h"
#include "edit/edit_result.h"

namespace qex {

// Replaces the start-altitude line and every section line in front of the first
// "</profile>" (lines that hold nothing but one such tag) by profile's lines, placed where
// the first of them stood and with its indentation; with checkpoints, also every checkpoint
// line, the new ones following the section whose number (1-based) they hold. Every other
// byte stays. A document without such lines gets them in front of its "</profile>" line,
// or a new profile block after its "<stage" line (else at its start).
// Raises qex::Error for a profile without sections.
EditResult ImportProfile(std::string_view document, const RoundedProfile& profile,
                         const std::optional<std::vector<int>>& checkpoints);

// A stage document that holds nothing but the imported profile block.
std::string NewStageDocument(const RoundedProfile& profile, const std::vector<int>& checkpoints);

} // namespace qex
