// One point of an altitude profile measured along the road.
#pragma once

namespace qex {

struct ProfileSample {
    double distance = 0; // [m] from the start, non-decreasing along a series
    double altitude = 0; // [m]
};

} // namespace qex
