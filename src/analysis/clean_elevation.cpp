/*
 * Repairs a track's altitudes in place in one pass: each usable sample closes the gap since the
 * previous usable one, and the last one fills the tail.
 */
#include "analysis/clean_elevation.h"

#include <cstddef>

namespace qex {

namespace {

// NaN fails both comparisons and so counts as unusable.
bool Usable(double altitude) { return altitude >= kLowestPlausibleAltitude && altitude <= kHighestPlausibleAltitude; }

} // namespace

bool FillMissingAltitudes(std::vector<ProfileSample>& samples) {
    std::size_t previous = samples.size(); // last usable sample seen; size() = none yet
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!Usable(samples[i].altitude)) continue;
        // With no earlier usable sample both ends are the same, so the span is 0 and leading
        // samples copy this altitude.
        const ProfileSample from = previous == samples.size() ? samples[i] : samples[previous];
        const ProfileSample& to = samples[i];
        for (std::size_t k = previous == samples.size() ? 0 : previous + 1; k < i; ++k) {
            const double span = to.distance - from.distance;
            // Between 100 m at 0 and 200 m at 1000, a sample at 250 gets 125 m.
            samples[k].altitude =
                span > 0 ? from.altitude + (to.altitude - from.altitude) * (samples[k].distance - from.distance) / span
                         : to.altitude;
        }
        previous = i;
    }
    if (previous == samples.size()) return false;
    for (std::size_t k = previous + 1; k < samples.size(); ++k) samples[k].altitude = samples[previous].altitude;
    return true;
}

} // namespace qex
