#include "analysis/sharpen_corners.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace qex {

namespace {

using Samples = std::span<const ProfileSample>;

// A straight course: altitude at origin and slope [m per m].
struct Course {
    double origin = 0, altitude = 0, slope = 0;
    double At(double distance) const { return altitude + slope * (distance - origin); }
};

Samples Within(Samples samples, double from, double to) {
    const auto less = [](const ProfileSample& s, double d) { return s.distance < d; };
    const auto first = std::lower_bound(samples.begin(), samples.end(), from, less);
    const auto last = std::upper_bound(samples.begin(), samples.end(), to,
                                       [](double d, const ProfileSample& s) { return d < s.distance; });
    return first < last ? Samples(first, last) : Samples();
}

// The least-squares line of the samples from `from` to `to`; none with fewer than three.
std::optional<Course> Fit(Samples samples, double from, double to) {
    const Samples part = Within(samples, from, to);
    if (part.size() < 3) return std::nullopt;
    double sd = 0, sa = 0, sdd = 0, sda = 0;
    for (const ProfileSample& s : part) {
        const double d = s.distance - from;
        sd += d;
        sa += s.altitude;
        sdd += d * d;
        sda += d * s.altitude;
    }
    const auto n = static_cast<double>(part.size());
    const double spread = n * sdd - sd * sd;
    if (!(spread > 0)) return std::nullopt;
    const double slope = (n * sda - sd * sa) / spread;
    return Course{from, (sa - slope * sd) / n, slope};
}

// The course of the piece from a to b, its ends' rounded reach left out.
std::optional<Course> PieceCourse(Samples samples, const ProfileSample& a, const ProfileSample& b, double reach) {
    const double margin = std::min(reach, (b.distance - a.distance) / 4);
    return Fit(samples, a.distance + margin, b.distance - margin);
}

std::optional<ProfileSample> Meeting(const Course& p, const Course& q) {
    if (std::fabs(p.slope - q.slope) < 1e-6) return std::nullopt;
    const double d = (q.altitude - p.altitude + p.slope * p.origin - q.slope * q.origin) / (p.slope - q.slope);
    return ProfileSample{d, p.At(d)};
}

// Where a corner was rounded: the stretch the samples may keep to its inner side.
struct Rounding {
    double from = 0, to = -1; // [m]; empty when to < from
    bool summit = false;      // the inner side is below
};

// Whether every sample from the first corner to the last keeps within tolerance of the pieces
// through the corners, or lies inside the rounding on its inner side by at most twice that.
bool Keeps(Samples samples, std::initializer_list<ProfileSample> corners, double tolerance, const Rounding& rounding) {
    const ProfileSample* piece = corners.begin();
    for (const ProfileSample& s : Within(samples, corners.begin()->distance, (corners.end() - 1)->distance)) {
        while (piece + 2 < corners.end() && s.distance > (piece + 1)->distance) ++piece;
        const ProfileSample &a = piece[0], &b = piece[1];
        const double line =
            b.distance == a.distance
                ? b.altitude
                : a.altitude + (b.altitude - a.altitude) * (s.distance - a.distance) / (b.distance - a.distance);
        const double off = s.altitude - line;
        if (std::fabs(off) <= tolerance) continue;
        const bool inner = rounding.summit ? off < 0 : off > 0;
        if (!inner || std::fabs(off) > 2 * tolerance || s.distance < rounding.from || s.distance > rounding.to)
            return false;
    }
    return true;
}

// The corner where the courses of the pieces from a to b and from c to d meet, when it lies
// between lo and hi and the samples from a to d keep to the pieces through it.
std::optional<ProfileSample> SharpCorner(Samples samples, const ProfileSample& a, const ProfileSample& b,
                                         const ProfileSample& c, const ProfileSample& d, double lo, double hi,
                                         const CornerShape& shape) {
    const std::optional<Course> p = PieceCourse(samples, a, b, shape.reach),
                                q = PieceCourse(samples, c, d, shape.reach);
    if (!p || !q) return std::nullopt;
    const std::optional<ProfileSample> x = Meeting(*p, *q);
    if (!x || x->distance <= std::max(lo, a.distance) || x->distance >= std::min(hi, d.distance)) return std::nullopt;
    const Rounding rounding{std::min(b.distance, x->distance) - shape.reach,
                            std::max(c.distance, x->distance) + shape.reach, p->slope > q->slope};
    if (!Keeps(samples, {a, *x, d}, shape.tolerance, rounding)) return std::nullopt;
    return x;
}

// The first (forwards) or last (backwards) corner on the course of the piece after (before) a
// short piece at that end of the line, when the samples keep to it: the drawn area's corner
// there, where its side turns down, comes out rounded too.
bool SharpenEnd(Samples samples, std::vector<ProfileSample>& c, bool forwards, const CornerShape& shape) {
    const std::size_t n = c.size();
    if (n < 3) return false;
    const std::size_t end = forwards ? 0 : n - 1, next = forwards ? 1 : n - 2, far = forwards ? 2 : n - 3;
    if (std::fabs(c[next].distance - c[end].distance) >= shape.shortest) return false;
    const std::optional<Course> q = forwards ? PieceCourse(samples, c[next], c[far], shape.reach)
                                             : PieceCourse(samples, c[far], c[next], shape.reach);
    if (!q) return false;
    const ProfileSample sharp{c[end].distance, q->At(c[end].distance)};
    const Rounding rounding{std::min(c[end].distance, c[next].distance) - shape.reach,
                            std::max(c[end].distance, c[next].distance) + shape.reach, true};
    if (!Keeps(samples,
               forwards ? std::initializer_list<ProfileSample>{sharp, c[far]}
                        : std::initializer_list<ProfileSample>{c[far], sharp},
               shape.tolerance, rounding))
        return false;
    c[end] = sharp;
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(next));
    return true;
}

bool Moved(const ProfileSample& from, const ProfileSample& to) {
    return std::fabs(from.distance - to.distance) >= 1 || std::fabs(from.altitude - to.altitude) >= 0.5;
}

} // namespace

std::vector<ProfileSample> SharpenCorners(Samples samples, std::span<const std::size_t> vertices,
                                          const CornerShape& shape) {
    std::vector<ProfileSample> c;
    for (std::size_t v : vertices) c.push_back(samples[v]);
    // Each pass moves corners on the courses the last one left; a few settle them.
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = !shape.fixedStart && SharpenEnd(samples, c, true, shape);
        changed = SharpenEnd(samples, c, false, shape) || changed;
        // A run of short pieces (k to e) between two others: one rounded corner, or a mark on it.
        for (std::size_t k = 1; k + 2 < c.size(); ++k) {
            std::size_t e = k;
            while (e + 2 < c.size() && c[e + 1].distance - c[e].distance < shape.shortest &&
                   c[e + 1].distance - c[k].distance < 2 * shape.shortest)
                ++e;
            if (e == k) continue;
            const std::optional<ProfileSample> x =
                SharpCorner(samples, c[k - 1], c[k], c[e], c[e + 1], c[k].distance - shape.reach,
                            c[e].distance + shape.reach, shape);
            if (!x) continue;
            c[k] = *x;
            c.erase(c.begin() + static_cast<std::ptrdiff_t>(k) + 1, c.begin() + static_cast<std::ptrdiff_t>(e) + 1);
            changed = true;
        }
        for (std::size_t k = 1; k + 1 < c.size(); ++k) {
            const std::optional<ProfileSample> x =
                SharpCorner(samples, c[k - 1], c[k], c[k], c[k + 1], (c[k - 1].distance + c[k].distance) / 2,
                            (c[k].distance + c[k + 1].distance) / 2, shape);
            if (!x || !Moved(c[k], *x)) continue;
            c[k] = *x;
            changed = true;
        }
        for (std::size_t k = 1; k + 1 < c.size();) {
            if (Keeps(samples, {c[k - 1], c[k + 1]}, shape.tolerance, Rounding{})) {
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            } else {
                ++k;
            }
        }
        if (!changed) break;
    }
    return c;
}

} // namespace qex
