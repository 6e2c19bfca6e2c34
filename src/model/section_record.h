// One slot of the section table, and the table's fixed sizes.
#pragma once

#include <cstring>

#include "model/extended.h"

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

inline constexpr int kSectionSlots = 1001; // at most 1000 sections; slot 1000 stays free
inline constexpr int kMaxSections = 1000;
inline constexpr int kCheckpointEntries = 101;

// A slot is free when its Length is exactly the end marker.
inline bool IsFree(const SectionRecord& slot) { return slot.Length == kEndMarker; }

} // namespace qex
