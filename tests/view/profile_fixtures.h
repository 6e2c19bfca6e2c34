// Profiles shared by the view tests and the view benchmark.
#pragma once

#include "model/default_document.h"
#include "model/messages.h"
#include "model/profile.h"
#include "model/profile_parser.h"

namespace qex::test {

// The window's default document: start 2000 m, nine sections (lines 1-5, 7-10), a checkpoint
// after the fifth; route stretches of 3 and 1 map units.
inline Profile ExampleProfile() {
    Profile state;
    ParseProfile(state, kDefaultDocument);
    state.CheckpointRouteLength[0] = 3;
    state.CheckpointRouteLength[1] = 1;
    return state;
}

// The fullest table: 1000 sections of 0.3 km climbing and falling in turns, a checkpoint
// every 10 sections (100 in all) and as many route stretches.
inline Profile LongProfile() {
    Profile state;
    state.StartAltitude = 500;
    for (int i = 0; i < kMaxSections; ++i) {
        SectionRecord& s = state.SectionTable[static_cast<std::size_t>(i)];
        s.Length = 0.3L;
        s.Slope = (i / 25) % 2 == 0 ? 6 : -5;
        s.LineIndex = i + 1;
    }
    for (int k = 0; k < 100; ++k) {
        state.CheckpointSection[static_cast<std::size_t>(k)] = 10 * (k + 1);
        state.CheckpointRouteLength[static_cast<std::size_t>(k)] = 1 + k % 3;
    }
    BuildCumulativeTable(state.Cumulative, state.SectionTable, state.StartAltitude);
    return state;
}

// The built-in German read-out prefixes.
inline MessageTable GermanMessages() {
    MessageTable messages;
    messages.FillDefaults();
    return messages;
}

} // namespace qex::test
