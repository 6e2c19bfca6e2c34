// Pixels of the chart: points, axis-parallel segments, text anchors and rectangles, and the
// rounding that turns kilometres and metres into them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/checked_math.h"
#include "model/extended.h"
#include "model/number_text.h"

namespace qex::view {

struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// An axis-parallel line as a drawing call names it: from `from` towards `to`, with `to`
// itself left out, as the platform's line drawing does.
struct Segment {
    PixelPoint from;
    PixelPoint to;
    bool operator==(const Segment&) const = default;
};

// Pixels a segment covers along one axis: from a up to, not including, b; a alone when they coincide.
inline void SegmentSpan(std::int64_t a, std::int64_t b, std::int64_t& low, std::int64_t& high) {
    if (b > a) {
        low = a;
        high = b - 1;
    } else if (b < a) {
        low = b + 1;
        high = a;
    } else {
        low = high = a;
    }
}

// A text with its top-left corner, or with its top-right corner when rightAligned.
struct TextAnchor {
    std::string text;
    int x = 0;
    int y = 0;
    bool rightAligned = false;
    bool centred = false; // x is the text's centre
    bool operator==(const TextAnchor&) const = default;
};

// Corners as computed; right < left or bottom < top means a picture is drawn mirrored.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// Round (nearest, halves to even; raises beyond the 64-bit range) without the floating-point
// environment save and restore of the library's rounding, which a redraw would pay per vertex.
// Inline with the mappings that use it: an 80-bit argument passes through memory on every call.
inline std::int64_t PixelRound(Extended value) {
    // Adding 1.5 * 2^63 leaves exponent 63, so the 64-bit significand is the rounded sum,
    // rounded in the program's to-nearest-even mode.
    constexpr Extended kShift = 0x1.8p63L;
    if (!(std::fabs(value) < 0x1p61L)) return Round(value);
    const Extended shifted = value + kShift;
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<std::int64_t>(significand - 0xC000000000000000u);
}

// Raises instead of wrapping.
inline std::int64_t PixelSub(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw Error(kOverflow);
    return r;
}

} // namespace qex::view
