// Straight pieces of a profile as the section values a document holds, rounded with the
// rounding error carried into the next section.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "analysis/profile_sample.h"
#include "model/extended.h"

namespace qex {

inline constexpr double kMostAltitudeMiss = 1; // [m] a section end may lie off its corner
// [m of length per m of miss] a slope rounded to 0.01 % misses by at most 1 m over 20 km
inline constexpr double kRoundedLengthPerMiss = 20000;

struct RoundedSection {
    Extended length;    // [km] with at most 3 decimals, as FloatToStr writes it and StrToFloat reads it back
    Extended slope;     // [percent] with at most 2 decimals, likewise
    std::size_t corner; // index into the corners of the corner this section ends at
};

struct RoundedProfile {
    Extended startAltitude = 0; // [m] whole metres
    std::vector<RoundedSection> sections;
};

// [m] what a section climbs (negative: falls) as a redraw sums it.
inline Extended Rise(const RoundedSection& section) { return section.slope * (section.length / 0.1L); }

// A place along a rounded profile, reached as a redraw walks it: section after section from the
// start, each adding its length and its Rise.
struct ProfilePlace {
    Extended km = 0;       // [km] from the start
    Extended altitude = 0; // [m]
    void Walk(const RoundedSection& section) {
        km += section.length;
        altitude += Rise(section);
    }
};

// The start (0 km, the start altitude) and the end of every section: sections + 1 places.
std::vector<ProfilePlace> SectionEnds(const RoundedProfile& profile);

// corners: the pieces' ends (distance non-decreasing). Each section aims at its corner from
// where the sections before it really end (as the parser sums them: altitude + slope x length
// x 10), so rounding errors never add up: every section end lies within mostMiss [m] of altitude
// and 0.5 m of distance from its corner. A corner less than 0.5 m beyond the previous end gets no
// section of its own; a piece whose rounded slope would miss its corner by more than mostMiss is
// cut into equal sections of at most mostMiss x kRoundedLengthPerMiss, while the profile has
// fewer than maxSections sections.
RoundedProfile RoundSections(std::span<const ProfileSample> corners, int maxSections,
                             double mostMiss = kMostAltitudeMiss);

} // namespace qex
