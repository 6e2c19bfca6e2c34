#include "analysis/round_sections.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/number_text.h"

namespace qex {

namespace {

// The value the document will hold: rounded to the given decimals, then written and read
// back, so that later sections aim from exactly where the parser will put this one's end.
Extended AsWritten(Extended value, Extended scale) { return StrToFloat(FloatToStr(std::round(value * scale) / scale)); }

} // namespace

RoundedProfile RoundSections(std::span<const ProfileSample> corners, int maxSections) {
    RoundedProfile profile;
    if (corners.empty()) return profile;
    profile.startAltitude = AsWritten(corners.front().altitude, 1);
    const double origin = corners.front().distance;
    Extended distance = 0, rise = 0; // [km], [m] summed as a redraw sums them
    for (std::size_t c = 1; c < corners.size(); ++c) {
        const ProfileSample& from = corners[c - 1];
        const ProfileSample& to = corners[c];
        const double span = to.distance - from.distance;
        const auto aim = [&](double t) -> std::optional<RoundedSection> {
            const Extended targetKm = (from.distance + span * t - origin) / 1000.0L;
            const Extended targetAltitude = from.altitude + (to.altitude - from.altitude) * t;
            const Extended length = AsWritten(targetKm - distance, 1000);
            if (length <= 0) return std::nullopt;
            const Extended slope = AsWritten((targetAltitude - (profile.startAltitude + rise)) / (length * 10), 100);
            return RoundedSection{length, slope, c};
        };
        const auto add = [&](const RoundedSection& s) {
            distance += s.length;
            rise += s.slope * (s.length / 0.1L);
            profile.sections.push_back(s);
        };
        const std::optional<RoundedSection> whole = aim(1);
        if (!whole) continue;
        // Most slopes round without missing the corner by a metre; only long pieces can.
        const Extended miss = profile.startAltitude + rise + whole->slope * (whole->length / 0.1L) - to.altitude;
        const int room =
            maxSections - static_cast<int>(profile.sections.size()) - static_cast<int>(corners.size() - 1 - c);
        const int parts =
            std::fabs(miss) <= kMostAltitudeMiss
                ? 1
                : std::clamp(static_cast<int>(std::ceil(span / kLongestRoundedSection)), 1, std::max(room, 1));
        if (parts == 1) {
            add(*whole);
            continue;
        }
        for (int part = 1; part <= parts; ++part)
            if (const auto s = aim(static_cast<double>(part) / parts)) add(*s);
    }
    return profile;
}

} // namespace qex
