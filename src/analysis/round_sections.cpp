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

std::vector<ProfilePlace> SectionEnds(const RoundedProfile& profile) {
    ProfilePlace place{0, profile.startAltitude};
    std::vector<ProfilePlace> places{place};
    places.reserve(profile.sections.size() + 1);
    for (const RoundedSection& s : profile.sections) {
        place.Walk(s);
        places.push_back(place);
    }
    return places;
}

RoundedProfile RoundSections(std::span<const ProfileSample> corners, int maxSections, double mostMiss) {
    RoundedProfile profile;
    if (corners.empty()) return profile;
    profile.startAltitude = AsWritten(corners.front().altitude, 1);
    const double origin = corners.front().distance;
    ProfilePlace end{0, profile.startAltitude}; // where the sections so far end
    for (std::size_t c = 1; c < corners.size(); ++c) {
        const ProfileSample& from = corners[c - 1];
        const ProfileSample& to = corners[c];
        const double span = to.distance - from.distance;
        const auto aim = [&](double t) -> std::optional<RoundedSection> {
            const Extended targetKm = (from.distance + span * t - origin) / 1000.0L;
            const Extended targetAltitude = from.altitude + (to.altitude - from.altitude) * t;
            const Extended length = AsWritten(targetKm - end.km, 1000);
            if (length <= 0) return std::nullopt;
            const Extended slope = AsWritten((targetAltitude - end.altitude) / (length * 10), 100);
            return RoundedSection{length, slope, c};
        };
        const auto add = [&](const RoundedSection& s) {
            end.Walk(s);
            profile.sections.push_back(s);
        };
        const std::optional<RoundedSection> whole = aim(1);
        if (!whole) continue;
        // Most slopes round without missing the corner by a metre; only long pieces can.
        const Extended miss = end.altitude + Rise(*whole) - to.altitude;
        const int room =
            maxSections - static_cast<int>(profile.sections.size()) - static_cast<int>(corners.size() - 1 - c);
        const int parts = std::fabs(miss) <= mostMiss
                              ? 1
                              : std::clamp(static_cast<int>(std::ceil(span / (mostMiss * kRoundedLengthPerMiss))), 1,
                                           std::max(room, 1));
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
