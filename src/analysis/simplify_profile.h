// The fewest practical straight pieces that follow a sampled profile within a tolerance.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "analysis/profile_sample.h"

namespace qex {

struct SimplifiedProfile {
    // Indices of the samples where the pieces meet: the first sample, the last, and the
    // corners between, strictly increasing. The pieces are the straight lines between them.
    std::vector<std::size_t> vertices;
    // [m] the largest vertical distance any sample keeps from the pieces' line: within the
    // tolerance asked for, or above it when maxPieces pieces could not follow more closely.
    double deviation = 0;
    // [m] the tolerance met: the one asked for, or the raised one (== deviation) when maxPieces
    // pieces could not do with it.
    double tolerance = 0;
    bool ToleranceRaised(double asked) const { return tolerance > asked; }
};

// Splits at the sample farthest (vertically) from the current line, worst piece first, until
// every sample lies within tolerance [m] or maxPieces pieces are used; then drops every corner
// whose two neighbours' line still keeps within the tolerance met. Samples sharing one
// distance are one corner candidate at most: a piece never has length 0.
// The samples' distances must be non-decreasing; fewer than two samples, or all at one
// distance, give no pieces (vertices holds at most the first sample).
SimplifiedProfile SimplifyProfile(std::span<const ProfileSample> samples, double tolerance, int maxPieces);

} // namespace qex
