// The profile state that every operation shares, owned by whoever runs the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/cumulative_table.h"
#include "model/extended.h"
#include "model/messages.h"
#include "model/section_record.h"

namespace qex {

struct ProfileState {
    // Used slots form a prefix ended by a free slot; freeing keeps Slope and LineIndex.
    std::array<SectionRecord, kSectionSlots> SectionTable{};
    Extended StartAltitude = 0;                                       // [m]
    std::array<Extended, kCheckpointEntries> CheckpointSection{};     // sections before each checkpoint; 0 ends
    std::array<Extended, kCheckpointEntries> CheckpointRouteLength{}; // [map units] per route stretch; 0 ends
    CumulativeTable Cumulative; // running figures of SectionTable, rebuilt by every parse
    std::int32_t CursorX = 0;   // [px] chart column of the cursor
    bool TrackCaret = false;    // only during the redraw of a left-button drag step
    bool ViewReady = false;     // every redraw does nothing while false
    bool OverlayEnabled = false;
    double ProfileFileTime = 0; // days since 1899-12-30 of the stage file at its last load or save
    std::string LastFolder;     // folder part of the path box when the folder list was last built
    std::int32_t LanguageIndex = 0;
    MessageTable Messages;
};

} // namespace qex
