// The profile state that every operation shares, owned by whoever runs the program.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/extended.h"
#include "model/messages.h"

namespace qex {

// The extended value nearest to -pi: sign 1, biased exponent 0x4000, significand 0xC90FDAA22168C235.
inline Extended MakeEndMarker() {
    const unsigned char bytes[16] = {0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x0F, 0xC9, 0x00, 0xC0};
    Extended v;
    std::memcpy(&v, bytes, 10);
    return v;
}
inline const Extended kEndMarker = MakeEndMarker();

struct SectionRecord {
    Extended Length = kEndMarker; // [km]; kEndMarker in a free slot
    Extended Slope = 0;           // [percent], positive uphill
    Extended LineIndex = 0;       // 0-based document line of the tag's ">"
};

inline constexpr int kSectionSlots = 1001;   // at most 1000 sections; slot 1000 stays free
inline constexpr int kMaxSections = 1000;
inline constexpr int kCheckpointEntries = 101;

struct ProfileState {
    // Used slots form a prefix ended by a free slot; freeing keeps Slope and LineIndex.
    std::array<SectionRecord, kSectionSlots> SectionTable{};
    Extended StartAltitude = 0;                                       // [m]
    std::array<Extended, kCheckpointEntries> CheckpointSection{};     // sections before each checkpoint; 0 ends
    std::array<Extended, kCheckpointEntries> CheckpointRouteLength{}; // [map units] per route stretch; 0 ends
    Extended EndAltitude = 0;   // [m] of the last redraw
    Extended TotalDistance = 0; // [km] of the last redraw
    std::int32_t CursorX = 0;   // [px] chart column of the cursor
    bool TrackCaret = false;    // only during the redraw of a left-button drag step
    bool ViewReady = false;     // every redraw does nothing while false
    bool OverlayEnabled = false;
    double ProfileFileTime = 0; // days since 1899-12-30 of the stage file at its last load or save
    std::string LastFolder;     // folder part of the path box when the folder list was last built
    std::int32_t LanguageIndex = 0;
    MessageTable Messages;
};

// A slot is free when its Length is exactly the end marker.
inline bool IsFree(const SectionRecord& slot) { return slot.Length == kEndMarker; }

// Number of used slots: the index of the first free slot.
inline int SectionCount(const ProfileState& state) {
    int n = 0;
    while (n < kMaxSections && !IsFree(state.SectionTable[n])) ++n;
    return n;
}

} // namespace qex
