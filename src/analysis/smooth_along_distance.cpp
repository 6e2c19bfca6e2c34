#include "analysis/smooth_along_distance.h"

#include <algorithm>

namespace qex {

namespace {

// Two doubles side by side: the two window edges' arithmetic in one instruction each (a
// division takes the processor as long for two values as for one), every value computed
// with the very operations one edge alone would take.
typedef double Pair __attribute__((vector_size(16)));

// The integral of the linearly interpolated profile from the first sample, prefix[i] up to
// sample i.
void Integrate(std::span<const ProfileSample> samples, std::vector<double>& prefix) {
    prefix.resize(samples.size());
    prefix[0] = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        prefix[i] = prefix[i - 1] + (samples[i].distance - samples[i - 1].distance) *
                                        (samples[i].altitude + samples[i - 1].altitude) / 2;
}

// Each sample's window [d - half, d + half]: half = width / 2 but no farther than the ends (0:
// the sample stays as it is).
double HalfWidth(std::span<const ProfileSample> samples, std::size_t i, double width) {
    const double d = samples[i].distance;
    return std::min({width / 2, d - samples.front().distance, samples.back().distance - d});
}

// The segments a window's edges fall in: the samples at or before them. They depend on the
// distances alone, which every pass keeps, so they are found once.
struct Window {
    std::size_t low, high;
};

std::vector<Window> FindWindows(std::span<const ProfileSample> samples, double width) {
    const std::size_t n = samples.size();
    std::vector<Window> windows;
    windows.reserve(n);
    // Both edges move forward with i, so the segments only ever advance.
    std::size_t low = 0, high = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = samples[i].distance, half = HalfWidth(samples, i, width);
        if (half > 0) {
            while (low + 1 < n && samples[low + 1].distance <= d - half) ++low;
            while (high + 1 < n && samples[high + 1].distance <= d + half) ++high;
        }
        windows.push_back({low, high});
    }
    return windows;
}

// One pass of the window mean from in into out (the same distances). The integral at a window
// edge x is prefix up to the sample before x plus the trapezoid from it to x.
void BoxMean(std::span<const ProfileSample> in, const std::vector<Window>& windows, double width,
             std::vector<ProfileSample>& out, std::vector<double>& prefix) {
    Integrate(in, prefix);
    const std::size_t n = in.size();
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double half = HalfWidth(in, i, width);
        const double d = in[i].distance;
        if (half <= 0) {
            out[i] = in[i];
            continue;
        }
        const double xLow = d - half, xHigh = d + half;
        const std::size_t low = windows[i].low, high = windows[i].high;
        const ProfileSample& aLow = in[low];
        const ProfileSample& aHigh = in[high];
        // An edge at or before its segment's start, or past the last sample, is the prefix itself.
        const bool lowInside = low + 1 < n && xLow > aLow.distance;
        const bool highInside = high + 1 < n && xHigh > aHigh.distance;
        const ProfileSample& bLow = lowInside ? in[low + 1] : aLow;
        const ProfileSample& bHigh = highInside ? in[high + 1] : aHigh;
        const Pair along = {xLow - aLow.distance, xHigh - aHigh.distance};
        const Pair span = {lowInside ? bLow.distance - aLow.distance : 1,
                           highInside ? bHigh.distance - aHigh.distance : 1};
        const Pair from = {aLow.altitude, aHigh.altitude}, to = {bLow.altitude, bHigh.altitude};
        const Pair t = along / span;
        const Pair altitude = from + (to - from) * t;
        const Pair integral = Pair{prefix[low], prefix[high]} + along * (from + altitude) * 0.5;
        const double lowIntegral = lowInside ? integral[0] : prefix[low];
        const double highIntegral = highInside ? integral[1] : prefix[high];
        out[i] = {d, (highIntegral - lowIntegral) / (2 * half)};
    }
}

} // namespace

std::vector<ProfileSample> SmoothAlongDistance(std::span<const ProfileSample> samples, double width) {
    std::vector<ProfileSample> smoothed(samples.begin(), samples.end());
    SmoothInPlaceAlongDistance(smoothed, width);
    return smoothed;
}

void SmoothInPlaceAlongDistance(std::vector<ProfileSample>& samples, double width) {
    if (width <= 0 || samples.size() < 3) return;
    const std::vector<Window> windows = FindWindows(samples, 2 * width);
    std::vector<ProfileSample> out;
    std::vector<double> prefix;
    // The passes take turns between out and the samples' own room.
    BoxMean(samples, windows, 2 * width, out, prefix);
    for (int pass = 1; pass < kSmoothingPasses; ++pass) {
        BoxMean(out, windows, 2 * width, samples, prefix);
        out.swap(samples);
    }
    samples.swap(out);
}

} // namespace qex
