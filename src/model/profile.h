// The parsed profile: what the parser reads out of the document, and its running figures.
#pragma once

#include <array>

#include "model/cumulative_table.h"
#include "model/extended.h"
#include "model/section_record.h"

namespace qex {

// A value the parser fills. A parse keeps what the text does not replace: the start altitude
// without its tag, and the Slope and LineIndex of slots it frees.
struct Profile {
    // Used slots form a prefix ended by a free slot; freeing keeps Slope and LineIndex.
    std::array<SectionRecord, kSectionSlots> SectionTable{};
    Extended StartAltitude = 0;                                       // [m]
    std::array<Extended, kCheckpointEntries> CheckpointSection{};     // sections before each checkpoint; 0 ends
    std::array<Extended, kCheckpointEntries> CheckpointRouteLength{}; // [map units] per route stretch; 0 ends
    CumulativeTable Cumulative; // running figures of SectionTable, rebuilt by every parse
};

} // namespace qex
