#include "analysis/simplify_profile.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace qex {

namespace {

// One distance per point: samples sharing a distance count as their mean, standing at the
// first of them (the last for the series' end). Samples of distinct distances are the series
// as they stand (a mean of one is the sample's own altitude, but for the sign of a zero).
struct DistinctSeries {
    std::span<const ProfileSample> points;
    std::vector<ProfileSample> merged;    // the points, unless they are the samples
    std::vector<std::size_t> sampleIndex; // of each point's sample, unless they are the samples
    std::size_t SampleIndex(std::size_t k) const { return sampleIndex.empty() ? k : sampleIndex[k]; }
};

DistinctSeries Distinct(std::span<const ProfileSample> samples) {
    DistinctSeries series;
    bool plain = true;
    for (std::size_t i = 0; i < samples.size() && plain; ++i)
        plain = (i == 0 || samples[i].distance != samples[i - 1].distance) &&
                !(samples[i].altitude == 0 && std::signbit(samples[i].altitude));
    if (plain) {
        series.points = samples;
        return series;
    }
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t j = i;
        double sum = 0;
        for (; j < samples.size() && samples[j].distance == samples[i].distance; ++j) sum += samples[j].altitude;
        series.merged.push_back({samples[i].distance, sum / static_cast<double>(j - i)});
        series.sampleIndex.push_back(j == samples.size() ? j - 1 : i);
        i = j;
    }
    series.points = series.merged;
    return series;
}

struct Piece {
    std::size_t from, to; // indices of the end points
    std::size_t worst;    // the inner point farthest from the line; from when there is none
    double deviation;     // [m] its vertical distance from the line

    bool operator<(const Piece& other) const { return deviation < other.deviation; }
};

Piece Measure(std::span<const ProfileSample> p, std::size_t from, std::size_t to) {
    Piece piece{from, to, from, 0};
    const double slope = (p[to].altitude - p[from].altitude) / (p[to].distance - p[from].distance);
    const double altitude = p[from].altitude, distance = p[from].distance;
    // Four lanes, each with the first of its farthest points, so that no comparison waits for
    // the one before; of the lanes the farthest, the first among equals.
    constexpr std::size_t kLanes = 4;
    double deviation[kLanes] = {0, 0, 0, 0};
    std::size_t worst[kLanes] = {from, from, from, from};
    const auto visit = [&](std::size_t lane, std::size_t k) {
        const double off = std::abs(p[k].altitude - (altitude + slope * (p[k].distance - distance)));
        if (off > deviation[lane]) {
            deviation[lane] = off;
            worst[lane] = k;
        }
    };
    std::size_t k = from + 1;
    for (; k + kLanes <= to; k += kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) visit(lane, k + lane);
    for (; k < to; ++k) visit(0, k);
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        if (deviation[lane] > piece.deviation ||
            (deviation[lane] == piece.deviation && deviation[lane] > 0 && worst[lane] < piece.worst)) {
            piece.deviation = deviation[lane];
            piece.worst = worst[lane];
        }
    return piece;
}

// Largest deviation over from..to, or a value above limit as soon as one is found.
double DeviationUpTo(std::span<const ProfileSample> p, std::size_t from, std::size_t to, double limit) {
    const double slope = (p[to].altitude - p[from].altitude) / (p[to].distance - p[from].distance);
    double worst = 0;
    for (std::size_t k = from + 1; k < to; ++k) {
        worst =
            std::max(worst, std::abs(p[k].altitude - (p[from].altitude + slope * (p[k].distance - p[from].distance))));
        if (worst > limit) break;
    }
    return worst;
}

} // namespace

SimplifiedProfile SimplifyProfile(std::span<const ProfileSample> samples, double tolerance, int maxPieces) {
    SimplifiedProfile result;
    tolerance = std::max(tolerance, 0.0);
    maxPieces = std::max(maxPieces, 1);
    result.tolerance = tolerance;
    if (samples.empty()) return result;
    const DistinctSeries series = Distinct(samples);
    const std::span<const ProfileSample> p = series.points;
    if (p.size() < 2) {
        result.vertices.push_back(0);
        return result;
    }

    // Worst piece first, so that a piece budget too small for the tolerance still ends with
    // the closest fit the budget allows.
    std::priority_queue<Piece> open;
    std::vector<Piece> done;
    open.push(Measure(p, 0, p.size() - 1));
    int pieces = 1;
    while (!open.empty() && open.top().deviation > tolerance && pieces < maxPieces) {
        const Piece piece = open.top();
        open.pop();
        open.push(Measure(p, piece.from, piece.worst));
        open.push(Measure(p, piece.worst, piece.to));
        ++pieces;
    }
    const double reached = open.empty() ? 0 : open.top().deviation;
    result.tolerance = std::max(tolerance, reached);
    std::vector<std::size_t> corners;
    for (; !open.empty(); open.pop()) corners.push_back(open.top().from);
    corners.push_back(p.size() - 1);
    std::sort(corners.begin(), corners.end());

    // Splitting at the worst point leaves corners that a line between their neighbours
    // would make unnecessary; passes drop them until none is left.
    std::vector<std::size_t> kept;
    for (bool dropped = true; dropped; corners.swap(kept)) {
        dropped = false;
        kept.assign(1, corners.front());
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            if (DeviationUpTo(p, kept.back(), corners[i + 1], result.tolerance) > result.tolerance)
                kept.push_back(corners[i]);
            else
                dropped = true;
        }
        kept.push_back(corners.back());
    }
    kept.swap(corners);

    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        result.deviation = std::max(result.deviation, Measure(p, kept[i], kept[i + 1]).deviation);
    for (std::size_t k : kept) result.vertices.push_back(series.SampleIndex(k));
    return result;
}

} // namespace qex
