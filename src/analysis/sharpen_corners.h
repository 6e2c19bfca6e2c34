// Corners of a traced line put back where its drawing had them: a drawn summit or valley comes
// out rounded (a stroke's join, anti-aliasing), which a simplifier follows with short steep
// pieces; here its two neighbours' lines meet instead.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "analysis/profile_sample.h"

namespace qex {

struct CornerShape {
    double tolerance = 0;    // [m] the samples keep from the pieces, as the simplifier met it
    double reach = 0;        // [m] how far along the line a drawn corner is rounded
    double shortest = 0;     // [m] a piece shorter than that between two others is a rounded corner
    bool fixedStart = false; // the first corner is where the line must begin (a profile's end)
};

// vertices: a simplifier's corners of the samples (indices, increasing, first and last
// included). Each piece's course is the straight line that fits its samples best, leaving out
// the rounded reach at its ends. A corner moves to where its two pieces' courses meet, and a
// short piece gives way to the meeting of its neighbours' courses, when every sample from the
// previous corner to the next keeps within tolerance of the new pieces, or, within reach of
// the new corner, lies on its inner side (below a summit, above a valley) by at most twice the
// tolerance. A short piece at either end of the line gives way likewise to its neighbour's course
// continued to the end's distance, the drawn area's side turning down there as at a summit
// (unless the start is fixed). Corners that the line between their neighbours then makes
// unnecessary are dropped. The first and the last corner keep their distance; the corners
// need not be samples.
std::vector<ProfileSample> SharpenCorners(std::span<const ProfileSample> samples, std::span<const std::size_t> vertices,
                                          const CornerShape& shape);

} // namespace qex
