#include "analysis/smooth_along_distance.h"

#include <algorithm>

namespace qex {

namespace {

// Integral of the linearly interpolated profile from the first sample to x, with prefix[i]
// the integral up to sample i. hint is the segment where the last call ended; x never
// decreases from call to call, so the walk is linear over the whole series.
class ProfileIntegral {
public:
    explicit ProfileIntegral(std::span<const ProfileSample> samples) : samples_(samples), prefix_(samples.size(), 0) {
        for (std::size_t i = 1; i < samples.size(); ++i)
            prefix_[i] = prefix_[i - 1] + (samples[i].distance - samples[i - 1].distance) *
                                              (samples[i].altitude + samples[i - 1].altitude) / 2;
    }

    double At(double x, std::size_t& hint) const {
        while (hint + 1 < samples_.size() && samples_[hint + 1].distance <= x) ++hint;
        const ProfileSample& a = samples_[hint];
        if (hint + 1 == samples_.size() || x <= a.distance) return prefix_[hint];
        const ProfileSample& b = samples_[hint + 1];
        const double t = (x - a.distance) / (b.distance - a.distance);
        const double altitude = a.altitude + (b.altitude - a.altitude) * t;
        return prefix_[hint] + (x - a.distance) * (a.altitude + altitude) / 2;
    }

private:
    std::span<const ProfileSample> samples_;
    std::vector<double> prefix_;
};

} // namespace

namespace {

std::vector<ProfileSample> BoxMean(std::span<const ProfileSample> samples, double width) {
    std::vector<ProfileSample> out(samples.begin(), samples.end());
    const ProfileIntegral integral(samples);
    const double first = samples.front().distance, last = samples.back().distance;
    std::size_t lowHint = 0, highHint = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double d = samples[i].distance;
        const double half = std::min({width / 2, d - first, last - d});
        if (half <= 0) continue;
        // Both window edges move forward with i, so the hints only ever advance.
        const double low = integral.At(d - half, lowHint);
        const double high = integral.At(d + half, highHint);
        out[i].altitude = (high - low) / (2 * half);
    }
    return out;
}

} // namespace

std::vector<ProfileSample> SmoothAlongDistance(std::span<const ProfileSample> samples, double width) {
    if (width <= 0 || samples.size() < 3) return {samples.begin(), samples.end()};
    std::vector<ProfileSample> out = BoxMean(samples, 2 * width);
    for (int pass = 1; pass < kSmoothingPasses; ++pass) out = BoxMean(out, 2 * width);
    return out;
}

} // namespace qex
