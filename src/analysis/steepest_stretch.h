// The steepest stretch of a given length along a profile line, as race books print the steepest kilometre.
#pragma once

#include <optional>

#include "analysis/profile_point.h"

namespace qex::analysis {

struct Stretch {
    double fromKm = 0;   // [km] where the stretch starts
    double gradient = 0; // [percent] its average gradient
    bool operator==(const Stretch&) const = default;
};

// The stretch of lengthKm (> 0) whose average gradient is the greatest, its start sliding
// continuously along the line, not only from section ends; the first of equally steep ones.
// A downhill-only line gives the gentlest descent. A stretch never crosses a section of
// negative length; where sections of no length stand at one place, a stretch may leave from
// the lowest of their points and reach the highest.
// None when no part of the line is as long as lengthKm.
std::optional<Stretch> SteepestStretch(ProfileLine line, double lengthKm);

} // namespace qex::analysis
