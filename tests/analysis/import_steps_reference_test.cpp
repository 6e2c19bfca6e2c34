// The GPS import's altitude repair, smoothing and simplification against their first, plain
// implementations kept here as references: the faster code must give the same results to the
// last bit, on a table of shapes and on thousands of random tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <queue>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/clean_elevation.h"
#include "analysis/repair_altitude.h"
#include "analysis/simplify_profile.h"
#include "analysis/smooth_along_distance.h"
#include "model/section_record.h"

namespace qex {
namespace {

namespace reference {

// --- Altitude repair: a sorted vector as the median's window, vectors of bool as the marks.

bool Plausible(const ProfileSample& a, const ProfileSample& b) {
    // Symmetric in a and b, so it serves walks in both directions. At equal distances only the
    // noise allowance is left.
    return std::abs(b.altitude - a.altitude) <= kAltitudeNoise + kSteepestRoad * std::abs(b.distance - a.distance);
}

// Finds the longest stretch, in metres, whose neighbours all agree and returns its first index. A
// sample marked off breaks the stretch on both sides and so stands alone.
std::size_t TrustedStart(const std::vector<ProfileSample>& samples, const std::vector<bool>& off) {
    std::size_t best = 0, start = 0;
    // Below zero, so that even a stretch of length 0 is taken; the strict comparison further down
    // then keeps the earliest of equally long ones.
    double bestLength = -1;
    // Runs one past the last sample so that the final stretch is closed and measured too.
    for (std::size_t i = 1; i <= samples.size(); ++i) {
        if (i < samples.size() && !off[i] && !off[i - 1] && Plausible(samples[i - 1], samples[i])) continue;
        const double length = samples[i - 1].distance - samples[start].distance;
        if (length > bestLength) {
            bestLength = length;
            best = start;
        }
        start = i;
    }
    return best;
}

// Marks samples far from the median altitude within 100 m on either side. The window slides along
// the track, which needs distances that do not decrease and altitudes that can be ordered, so no
// NaN.
std::vector<bool> OffTheirSurroundings(const std::vector<ProfileSample>& samples) {
    constexpr double kSurroundings = 100;
    // Half the surroundings times the steepest gradient: on an even slope the median can differ
    // that much without a fault.
    constexpr double kOff = kAltitudeNoise + kSteepestRoad * kSurroundings / 2;
    std::vector<bool> off(samples.size(), false);
    std::vector<double> window;
    std::size_t first = 0, end = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The leaving altitude is found by value in the sorted window; which of several equal
        // entries goes makes no difference to the median. This loop stops at i at the latest, as a
        // sample is not 100 m behind itself.
        for (; samples[first].distance < samples[i].distance - kSurroundings; ++first)
            window.erase(std::lower_bound(window.begin(), window.end(), samples[first].altitude));
        // The upper edge is inclusive, so sample i is in the window by now and the median below
        // has at least one entry. For an even count it is the upper of the two middle ones.
        for (; end < samples.size() && samples[end].distance <= samples[i].distance + kSurroundings; ++end)
            window.insert(std::upper_bound(window.begin(), window.end(), samples[end].altitude), samples[end].altitude);
        off[i] = std::abs(samples[i].altitude - window[window.size() / 2]) > kOff;
    }
    return off;
}

// Keeps what can be reached plausibly from a trusted start, walking outward both ways, then blanks
// the rest and has it filled in. Returns the number of blanked samples.
std::size_t RepairAltitudeFaults(std::vector<ProfileSample>& samples) {
    if (samples.size() < 2) return 0;
    const std::vector<bool> off = OffTheirSurroundings(samples);
    const std::size_t trusted = TrustedStart(samples, off);
    std::vector<bool> kept(samples.size(), false);
    kept[trusted] = true;
    const auto n = static_cast<std::ptrdiff_t>(samples.size());
    // A neighbour beyond either end counts as agreeing, so the first and last samples are not
    // rejected for lack of one.
    const auto agree = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
        return b < 0 || b >= n || Plausible(samples[static_cast<std::size_t>(a)], samples[static_cast<std::size_t>(b)]);
    };
    // Compares with the last kept sample, not the previous one, so that a rejected sample has no
    // say over those after it.
    const auto walk = [&](std::ptrdiff_t step) {
        std::ptrdiff_t last = static_cast<std::ptrdiff_t>(trusted);
        for (std::ptrdiff_t i = last + step; i >= 0 && i < n; i += step) {
            if (off[static_cast<std::size_t>(i)] || !agree(last, i)) continue;
            const std::ptrdiff_t next = i + step;
            // Looks one sample ahead: i is skipped although it fits, if the next sample fits the
            // last kept one but not i, and is itself backed by its successor. Otherwise a fault
            // just within the limits would be kept and good samples after it rejected.
            if (next >= 0 && next < n && agree(last, next) && !agree(i, next) && agree(next, next + step)) continue;
            kept[static_cast<std::size_t>(i)] = true;
            last = i;
        }
    };
    // Both walks read the original altitudes and only set marks, so blanking must wait until both
    // are done.
    walk(1);
    walk(-1);
    std::size_t repaired = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!kept[i]) {
            // NaN marks the gaps for FillMissingAltitudes, which is the program's own function;
            // only the choice of samples is reimplemented here.
            samples[i].altitude = std::numeric_limits<double>::quiet_NaN();
            ++repaired;
        }
    FillMissingAltitudes(samples);
    return repaired;
}

// --- Smoothing: each pass its own prefix integral, both window edges looked up by a walking hint.

class ProfileIntegral {
public:
    // Sums trapezoids: samples (0, 100) and (10, 180) give 10 * 280 / 2 = 1400 at the second. The
    // span is kept, so the samples must outlive this object.
    explicit ProfileIntegral(std::span<const ProfileSample> samples) : samples_(samples), prefix_(samples.size(), 0) {
        for (std::size_t i = 1; i < samples.size(); ++i)
            prefix_[i] = prefix_[i - 1] + (samples[i].distance - samples[i - 1].distance) *
                                              (samples[i].altitude + samples[i - 1].altitude) / 2;
    }

    // Integral from the first sample to x. The hint only moves forward, so calls sharing one need
    // x values that do not decrease.
    double At(double x, std::size_t& hint) const {
        while (hint + 1 < samples_.size() && samples_[hint + 1].distance <= x) ++hint;
        const ProfileSample& a = samples_[hint];
        // Covers the last sample and an x on or before a sample. Past this line b lies beyond x,
        // as the hint has stepped over repeated distances, so the division below cannot be by
        // zero.
        if (hint + 1 == samples_.size() || x <= a.distance) return prefix_[hint];
        const ProfileSample& b = samples_[hint + 1];
        const double t = (x - a.distance) / (b.distance - a.distance);
        const double altitude = a.altitude + (b.altitude - a.altitude) * t;
        // Adds the part of the trapezoid up to x: between (0, 100) and (10, 180), x = 5 has
        // altitude 140 and adds 5 * 240 / 2 = 600.
        return prefix_[hint] + (x - a.distance) * (a.altitude + altitude) / 2;
    }

private:
    std::span<const ProfileSample> samples_;
    std::vector<double> prefix_;
};

// Replaces each altitude by the mean of the line over a window centred on it. For altitudes 100,
// 180, 100 at 0, 10 and 20 m and a width of 20, the middle one becomes 2800 / 20 = 140.
std::vector<ProfileSample> BoxMean(std::span<const ProfileSample> samples, double width) {
    std::vector<ProfileSample> out(samples.begin(), samples.end());
    const ProfileIntegral integral(samples);
    const double first = samples.front().distance, last = samples.back().distance;
    // Each window edge has its own hint: both move forward from sample to sample, but at different
    // places.
    std::size_t lowHint = 0, highHint = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double d = samples[i].distance;
        // Near the ends the window shrinks on both sides alike; cutting one side only would pull a
        // slope's altitudes off their line.
        const double half = std::min({width / 2, d - first, last - d});
        // The first and last distances have no window, so their altitudes stay as they are and the
        // division below is not by zero.
        if (half <= 0) continue;
        const double low = integral.At(d - half, lowHint);
        const double high = integral.At(d + half, highHint);
        out[i].altitude = (high - low) / (2 * half);
    }
    return out;
}

// Repeats the box mean with a window reaching the full width to either side. Fewer than three
// samples, or a width of 0 or less, come back unchanged.
std::vector<ProfileSample> SmoothAlongDistance(std::span<const ProfileSample> samples, double width) {
    if (width <= 0 || samples.size() < 3) return {samples.begin(), samples.end()};
    std::vector<ProfileSample> out = BoxMean(samples, 2 * width);
    // BoxMean builds a new vector before out is replaced, so a pass reads only finished values of
    // the one before.
    for (int pass = 1; pass < kSmoothingPasses; ++pass) out = BoxMean(out, 2 * width);
    return out;
}

// --- Simplification: samples of one distance always merged, one scalar scan per piece.

struct DistinctSeries {
    std::vector<ProfileSample> points;
    std::vector<std::size_t> sampleIndex;
};

// Merges samples at one distance into a point with their mean altitude, so that every pair of
// points has a nonzero distance and a finite slope. Altitudes 100, 300, -20 and 100 at 5 m become
// one point at 120.
DistinctSeries Distinct(std::span<const ProfileSample> samples) {
    DistinctSeries series;
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t j = i;
        double sum = 0;
        for (; j < samples.size() && samples[j].distance == samples[i].distance; ++j) sum += samples[j].altitude;
        series.points.push_back({samples[i].distance, sum / static_cast<double>(j - i)});
        // A point stands for the first sample of its group, but the final group for its last, so
        // that the simplified line ends where the track does.
        series.sampleIndex.push_back(j == samples.size() ? j - 1 : i);
        i = j;
    }
    return series;
}

struct Piece {
    std::size_t from, to;
    std::size_t worst;
    double deviation;

    // Makes the priority queue hand out the piece with the largest deviation first. Pieces of
    // equal deviation come in heap order, so the order of pushes can affect the result.
    bool operator<(const Piece& other) const { return deviation < other.deviation; }
};

// Finds the point furthest, vertically, from the straight line between the ends. Of equal
// deviations the first wins. Altitudes 100, 180, 100 at 0, 10 and 20 m give 80 at index 1.
Piece Measure(const std::vector<ProfileSample>& p, std::size_t from, std::size_t to) {
    Piece piece{from, to, from, 0};
    const double slope = (p[to].altitude - p[from].altitude) / (p[to].distance - p[from].distance);
    for (std::size_t k = from + 1; k < to; ++k) {
        const double off = std::abs(p[k].altitude - (p[from].altitude + slope * (p[k].distance - p[from].distance)));
        if (off > piece.deviation) {
            piece.deviation = off;
            piece.worst = k;
        }
    }
    return piece;
}

// Stops at the first point beyond limit, so the result is the true maximum only when it does not
// exceed limit.
double DeviationUpTo(const std::vector<ProfileSample>& p, std::size_t from, std::size_t to, double limit) {
    const double slope = (p[to].altitude - p[from].altitude) / (p[to].distance - p[from].distance);
    double worst = 0;
    for (std::size_t k = from + 1; k < to; ++k) {
        worst =
            std::max(worst, std::abs(p[k].altitude - (p[from].altitude + slope * (p[k].distance - p[from].distance))));
        if (worst > limit) break;
    }
    return worst;
}

// Splits the worst piece at its worst point until the tolerance or the piece budget is met, then
// drops corners the tolerance does not need. The result holds indices into samples, not into the
// merged points.
SimplifiedProfile SimplifyProfile(std::span<const ProfileSample> samples, double tolerance, int maxPieces) {
    SimplifiedProfile result;
    // Negative tolerances count as 0 and budgets below 1 as one piece. A tolerance of at least 0
    // also means that a piece being split has its worst point strictly inside, so neither half is
    // empty.
    tolerance = std::max(tolerance, 0.0);
    maxPieces = std::max(maxPieces, 1);
    result.tolerance = tolerance;
    if (samples.empty()) return result;
    const DistinctSeries series = Distinct(samples);
    const std::vector<ProfileSample>& p = series.points;
    if (p.size() < 2) {
        // With all samples at one distance the vertex is 0, not the last index that Distinct
        // recorded.
        result.vertices.push_back(0);
        return result;
    }
    std::priority_queue<Piece> open;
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
    // When the budget runs out first, the tolerance rises to the worst deviation left. For
    // altitudes 100, 180, 100 with tolerance 5 and one piece it becomes 80.
    result.tolerance = std::max(tolerance, reached);
    std::vector<std::size_t> corners;
    // Each piece gives its start and the last point closes the line. The queue yields them by
    // deviation, hence the sort.
    for (; !open.empty(); open.pop()) corners.push_back(open.top().from);
    corners.push_back(p.size() - 1);
    std::sort(corners.begin(), corners.end());
    std::vector<std::size_t> kept;
    // Repeats until a pass drops nothing, since a corner kept in one pass may become needless once
    // its neighbours are gone. The swap after each pass makes its result the next input.
    for (bool dropped = true; dropped; corners.swap(kept)) {
        dropped = false;
        kept.assign(1, corners.front());
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            // Tests the line that skips corner i, from the last corner kept to the next one,
            // against the tolerance actually reached.
            if (DeviationUpTo(p, kept.back(), corners[i + 1], result.tolerance) > result.tolerance)
                kept.push_back(corners[i]);
            else
                dropped = true;
        }
        kept.push_back(corners.back());
    }
    // The loop's final swap left the result in corners; this brings it back to kept.
    kept.swap(corners);
    // Measured anew, because dropping corners made pieces longer than those the queue had
    // measured.
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        result.deviation = std::max(result.deviation, Measure(p, kept[i], kept[i + 1]).deviation);
    for (std::size_t k : kept) result.vertices.push_back(series.sampleIndex[k]);
    return result;
}

} // namespace reference

// --- Comparison to the bit, the first difference named.

std::string Exact(double v) {
    // 17 significant digits identify a double uniquely, and the hexadecimal form shows which bits
    // differ.
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", v, v);
    return text;
}

// Unlike ==, this tells -0.0 from 0.0 and accepts two NaNs with the same bits.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Empty when equal, else where and how the two series first differ.
std::string Difference(const std::vector<ProfileSample>& actual, const std::vector<ProfileSample>& expected) {
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + ", reference " + std::to_string(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!Same(actual[i].distance, expected[i].distance) || !Same(actual[i].altitude, expected[i].altitude))
            return "first difference at index " + std::to_string(i) + ": " + Exact(actual[i].distance) + " / " +
                   Exact(actual[i].altitude) + ", reference " + Exact(expected[i].distance) + " / " +
                   Exact(expected[i].altitude);
    return {};
}

std::string Difference(const SimplifiedProfile& actual, const SimplifiedProfile& expected) {
    const auto& a = actual.vertices;
    const auto& e = expected.vertices;
    // Vertices come before the count, so a missing vertex is reported where the two lists part,
    // not merely as a different size.
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i)
        if (a[i] != e[i])
            return "first differing vertex #" + std::to_string(i) + ": " + std::to_string(a[i]) + ", reference " +
                   std::to_string(e[i]);
    if (a.size() != e.size())
        return "vertex count " + std::to_string(a.size()) + ", reference " + std::to_string(e.size());
    if (!Same(actual.deviation, expected.deviation))
        return "deviation " + Exact(actual.deviation) + ", reference " + Exact(expected.deviation);
    if (!Same(actual.tolerance, expected.tolerance))
        return "tolerance " + Exact(actual.tolerance) + ", reference " + Exact(expected.tolerance);
    return {};
}

// --- The cases: a table of shapes and random tracks.

struct Track {
    std::string name;
    std::vector<ProfileSample> samples;
};

std::vector<ProfileSample> Along(std::vector<double> distances, double (*altitude)(double)) {
    std::vector<ProfileSample> samples;
    for (double d : distances) samples.push_back({d, altitude(d)});
    return samples;
}

std::vector<double> Every(double step, double length) {
    std::vector<double> distances;
    // Multiplies instead of adding up steps, so rounding does not accumulate. The length is a
    // limit, not always reached: steps of 7 up to 3000 end at 2996.
    for (int i = 0; i * step <= length; ++i) distances.push_back(i * step);
    return distances;
}

std::vector<Track> Shapes() {
    std::vector<Track> shapes = {
        {"empty", {}},
        {"one sample", {{0, 100}}},
        {"two samples", {{0, 100}, {10, 101}}},
        {"two at one distance", {{5, 100}, {5, 140}}},
        {"all at one distance", {{5, 100}, {5, 300}, {5, -20}, {5, 100}}},
        {"three", {{0, 100}, {10, 180}, {20, 100}}},
        {"negative zeros", {{0, -0.0}, {10, -0.0}, {10, 0.0}, {20, -0.0}, {30, 5}, {40, -0.0}}},
        {"flat", Along(Every(10, 3000), [](double) { return 250.0; })},
        {"ramp", Along(Every(7, 3000), [](double d) { return 100 + 0.06 * d; })},
        {"wall of 25 % over 300 m",
         Along(Every(10, 2000), [](double d) { return 0.25 * std::clamp(d - 800, 0.0, 300.0); })},
        {"hill", Along(Every(5, 3000), [](double d) { return d < 1000 ? 100 + 0.1 * d : 200 - 0.05 * (d - 1000); })},
    };
    const auto withSpike = [](std::vector<ProfileSample> s, std::size_t at, double by) {
        s[at].altitude += by;
        return s;
    };
    const auto flat = Along(Every(10, 2000), [](double) { return 300.0; });
    shapes.push_back({"spike at the start", withSpike(flat, 0, 200)});
    shapes.push_back({"spike in the middle", withSpike(flat, 100, 92)});
    shapes.push_back({"spike at the end", withSpike(flat, flat.size() - 1, -150)});
    auto calibrating = flat, stepped = flat, drift = flat, doubled = flat, gap = flat;
    for (std::size_t i = 0; i < 12; ++i) calibrating[i].altitude += 80;
    for (std::size_t i = 100; i < stepped.size(); ++i) stepped[i].altitude -= 60;
    // Adds 5, 10 and so on up to 40 m over eight samples, then falls back at once: single steps
    // are small, the return is not.
    for (std::size_t i = 50; i < 58; ++i) drift[i].altitude += 5.0 * static_cast<double>(i - 49);
    for (std::size_t i = 40; i < 60; ++i) doubled[i].distance = doubled[40].distance;
    // Sample 99 at 990 m is followed by one at 6000 m and 400 m higher, about 8 %: a large jump in
    // altitude that the distance explains.
    for (std::size_t i = 100; i < gap.size(); ++i) gap[i].distance += 5000, gap[i].altitude += 400;
    shapes.push_back({"step at the start", calibrating});
    shapes.push_back({"step within", stepped});
    shapes.push_back({"short drift", drift});
    shapes.push_back({"twenty at one distance", doubled});
    shapes.push_back({"gap with a climb", gap});
    return shapes;
}

// A random track: steps of 0 (repeated distances), tiny, usual and long; altitudes walking
// along changing gradients with flat runs, spikes, steps and drifts.
Track RandomTrack(std::uint64_t seed) {
    // The seed alone determines the track, so the order and number of draws below are part of it:
    // another draw in between changes the tracks that follow from every seed.
    std::mt19937_64 random(seed);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 2000)(random);
    // 0 gives usual steps only, 1 adds repeated distances, 2 also tiny steps, 3 also long gaps.
    const int stepKind = std::uniform_int_distribution<int>(0, 3)(random);
    const double usual = chance(0.5) ? uniform(0.5, 30) : std::round(uniform(1, 10));
    std::vector<ProfileSample> samples;
    samples.reserve(n);
    // Starts at 0 or at a multiple of an eighth of a metre, which a double holds exactly.
    double distance = chance(0.5) ? 0 : std::round(uniform(0, 1e5) * 8) / 8;
    double altitude = uniform(-400, 3000), gradient = uniform(-0.15, 0.15);
    std::size_t flatLeft = 0, driftLeft = 0;
    double drift = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            double step = usual;
            if (stepKind >= 1 && chance(0.1)) step = 0;
            if (stepKind >= 2 && chance(0.05)) step = uniform(0, 1e-6);
            if (stepKind == 3 && chance(0.01)) step = uniform(100, 3000);
            // Only fractional step lengths vary; whole ones stay regular. A step of 0 remains 0,
            // so repeated distances survive.
            if (stepKind != 1 && usual != std::round(usual)) step *= uniform(0.5, 1.5);
            distance += step;
            if (chance(0.02)) gradient = uniform(-0.3, 0.3);
            if (flatLeft == 0) altitude += gradient * step + uniform(-0.5, 0.5);
        }
        if (flatLeft > 0)
            --flatLeft;
        else if (chance(0.01))
            flatLeft = std::uniform_int_distribution<std::size_t>(2, 200)(random);
        if (chance(0.002)) altitude += uniform(-120, 120); // a step that stays
        // The drift grows by up to 8 m a sample for 2 to 12 samples, then drops to 0.
        if (driftLeft > 0)
            --driftLeft, drift += uniform(0, 8);
        else if (chance(0.003))
            driftLeft = std::uniform_int_distribution<std::size_t>(2, 12)(random), drift = 0;
        else
            drift = 0;
        // Drift and spikes go into this value, not into altitude, so the track returns to its
        // course afterwards.
        double value = altitude + drift;
        if (chance(0.01)) value += (chance(0.5) ? 1 : -1) * uniform(30, 600); // a spike
        if (chance(0.002)) value = -0.0;
        samples.push_back({distance, value});
    }
    if (n > 12 && chance(0.1))
        for (std::size_t i = 0; i < 10; ++i) samples[i].altitude += 90; // a receiver still calibrating
    char name[48];
    std::snprintf(name, sizeof name, "seed %#llx", static_cast<unsigned long long>(seed));
    return {name, samples};
}

// Each random track carries its seed in its name, so a reported one can be rebuilt alone with
// RandomTrack.
constexpr std::uint64_t kFirstSeed = 0x1e57'0000;
constexpr int kRandomTracks = 3000;

// The table's shapes, then the random tracks, each once through body with its random source
// for the parameters; every is true for the shapes, which take all parameters listed.
template <typename Body>
void ForEachTrack(Body body) {
    for (const Track& shape : Shapes()) {
        std::mt19937_64 random(shape.samples.size());
        body(shape, random, true);
    }
    for (int t = 0; t < kRandomTracks; ++t) {
        const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(t);
        // The inverted seed keeps the parameter draws from repeating the number sequence that
        // built the track.
        std::mt19937_64 random(~seed);
        body(RandomTrack(seed), random, false);
    }
}

// The smoothing widths, tolerances and piece budgets the import uses (its defaults 100 m, 5 m
// and kMaxSections pieces) and edges: none, negative, tiny, wider than any track.
constexpr double kWidths[] = {100, 0, -1, 1e-3, 1, 10, 50, 150, 200, 1000, 1e7};
constexpr double kTolerances[] = {5, 0, -1, 0.25, 1, 2, 10, 20, 1e9};
// Choose takes the first entry for every track, so the default has to stay in front here and in
// the two arrays above.
constexpr int kPieceBudgets[] = {kMaxSections, -1, 0, 1, 2, 3, 10, 100, 100000};

// All of values (every), else the first (the import's default), one of the others and one
// drawn from [low, high).
template <typename T, std::size_t N>
std::vector<T> Choose(const T (&values)[N], bool every, std::mt19937_64& random, T low, T high) {
    if (every) return {std::begin(values), std::end(values)};
    T drawn;
    // The integer distribution includes its upper bound, hence high - 1; the real one already
    // excludes it.
    if constexpr (std::is_integral_v<T>)
        drawn = std::uniform_int_distribution<T>(low, high - 1)(random);
    else
        drawn = std::uniform_real_distribution<T>(low, high)(random);
    // The index starts at 1, so the second value is another entry than the default.
    return {values[0], values[std::uniform_int_distribution<std::size_t>(1, N - 1)(random)], drawn};
}

TEST(ImportStepsReference, RepairAltitudeFaultsMatchesThePlainImplementation) {
    int cases = 0;
    ForEachTrack([&](const Track& track, std::mt19937_64&, bool) {
        // Both repairs work in place, so each gets its own copy of the track.
        std::vector<ProfileSample> actual = track.samples, expected = track.samples;
        const std::size_t repaired = RepairAltitudeFaults(actual);
        EXPECT_EQ(repaired, reference::RepairAltitudeFaults(expected))
            << track.name << " (" << track.samples.size() << " samples)";
        const std::string difference = Difference(actual, expected);
        EXPECT_TRUE(difference.empty()) << track.name << ": " << difference;
        ++cases;
    });
    std::printf("%d repaired tracks compared\n", cases);
}

TEST(ImportStepsReference, SmoothingMatchesThePlainImplementation) {
    int cases = 0;
    ForEachTrack([&](const Track& track, std::mt19937_64& random, bool every) {
        // The import smooths repaired tracks; the raw ones take the arithmetic through spikes.
        std::vector<ProfileSample> repaired = track.samples;
        // This is the program's own repair, not the reference, so both smoothings start from
        // identical input.
        RepairAltitudeFaults(repaired);
        for (const std::vector<ProfileSample>* input :
             {&track.samples, static_cast<const std::vector<ProfileSample>*>(&repaired)})
            for (double width : Choose(kWidths, every, random, 0.0, 500.0)) {
                // One reference result serves both the copying and the in-place version, which
                // must therefore also agree with each other.
                const auto expected = reference::SmoothAlongDistance(*input, width);
                const std::string label =
                    track.name + (input == &repaired ? " repaired" : " raw") + ", width " + Exact(width);
                const std::string copied = Difference(SmoothAlongDistance(*input, width), expected);
                EXPECT_TRUE(copied.empty()) << "SmoothAlongDistance, " << label << ": " << copied;
                std::vector<ProfileSample> inPlace = *input;
                SmoothInPlaceAlongDistance(inPlace, width);
                const std::string inPlaceDifference = Difference(inPlace, expected);
                EXPECT_TRUE(inPlaceDifference.empty())
                    << "SmoothInPlaceAlongDistance, " << label << ": " << inPlaceDifference;
                ++cases;
            }
    });
    std::printf("%d smoothing cases compared\n", cases);
}

TEST(ImportStepsReference, SimplifyProfileMatchesThePlainImplementation) {
    int cases = 0;
    ForEachTrack([&](const Track& track, std::mt19937_64& random, bool every) {
        // Raw tracks (spikes, repeated distances, negative zeros) and, as the import feeds it,
        // repaired and smoothed ones.
        std::vector<ProfileSample> imported = track.samples;
        RepairAltitudeFaults(imported);
        // 100 is the import's default width, so this input has the form the simplification
        // normally gets.
        SmoothInPlaceAlongDistance(imported, 100);
        for (const std::vector<ProfileSample>* input :
             {&track.samples, static_cast<const std::vector<ProfileSample>*>(&imported)})
            for (double tolerance : Choose(kTolerances, every, random, 0.0, 30.0))
                for (int budget : Choose(kPieceBudgets, every, random, 1, 1500)) {
                    // Choose runs again for each input and tolerance, so random tracks meet new
                    // budgets each time: 3 by 3 combinations for each input, against 9 by 9 for
                    // the shapes.
                    const std::string difference = Difference(SimplifyProfile(*input, tolerance, budget),
                                                              reference::SimplifyProfile(*input, tolerance, budget));
                    EXPECT_TRUE(difference.empty())
                        << track.name << (input == &imported ? " imported" : " raw") << ", tolerance "
                        << Exact(tolerance) << ", pieces " << budget << ": " << difference;
                    ++cases;
                }
    });
    std::printf("%d simplification cases compared\n", cases);
}

} // namespace
} // namespace qex
