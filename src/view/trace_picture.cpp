#include "view/trace_picture.h"

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "analysis/chart_design.h"
#include "analysis/sharpen_corners.h"
#include "analysis/simplify_profile.h"

namespace qex::view {

namespace {

// [m] A drawn summit or valley comes out rounded over about a kilometre either side; a piece
// shorter than two kilometres between two others is such a rounding.
constexpr double kCornerReach = 1000, kShortestPiece = 2000;

Error Fault(const MessageTable& messages, TraceLineFault fault) {
    return Error(MessagePart(messages[MsgTraceLineFaults], static_cast<std::size_t>(fault)));
}

// altitude = at0 + slope x km
struct KmCourse {
    double at0 = 0, slope = 0;
    double At(double km) const { return at0 + slope * km; }
};

// The least-squares line through the points; none through fewer than three.
std::optional<KmCourse> Course(std::span<const TracePoint> points) {
    double n = 0, sd = 0, sa = 0, sdd = 0, sda = 0;
    for (const TracePoint& p : points) {
        n += 1;
        sd += p.distance;
        sa += p.altitude;
        sdd += p.distance * p.distance;
        sda += p.distance * p.altitude;
    }
    const double spread = n * sdd - sd * sd;
    if (n < 3 || !(spread > 0)) return std::nullopt;
    const double slope = (n * sda - sd * sa) / spread;
    return KmCourse{(sa - slope * sd) / n, slope};
}

// The course of a line's first kilometre (last: backwards), of four points at least in a small
// picture, leaving out the end point itself, which the area's own border blurs.
std::optional<KmCourse> EndCourse(std::span<const TracePoint> line, bool backwards) {
    std::size_t count = 0;
    const auto at = [&](std::size_t i) { return backwards ? line[line.size() - 1 - i] : line[i]; };
    while (count + 1 < line.size() && (std::fabs(at(count + 1).distance - at(0).distance) <= 1 || count < 4)) ++count;
    return Course(backwards ? line.subspan(line.size() - 1 - count, count) : line.subspan(1, count));
}

// A line that begins right of km 0 within its first kilometre is continued back along the
// course of that kilometre; a line that begins further right is held level back to km 0.
std::vector<ProfileSample> FromKmZero(std::span<const TracePoint> line) {
    std::vector<ProfileSample> samples;
    const double from = line.front().distance;
    std::size_t first = 0;
    double start = line.front().altitude;
    if (from > 0 && from <= 1) {
        if (const std::optional<KmCourse> course = EndCourse(line, false)) {
            start = course->At(0);
            first = 1;
        }
    }
    if (from > 0) samples.push_back({0, start});
    for (std::size_t i = first; i < line.size(); ++i) samples.push_back({line[i].distance * 1000, line[i].altitude});
    return samples;
}

// The traced points end at the middle of the area's last column; the line goes on along the
// course of its last kilometre to where the area ends (endKm), its last point left out.
void ToTheEnd(std::vector<ProfileSample>& samples, std::span<const TracePoint> line, double endKm) {
    if (samples.size() < 2 || !(endKm > line.back().distance) || endKm > line.back().distance + 1) return;
    const std::optional<KmCourse> course = EndCourse(line, true);
    if (!course || samples.back().distance != line.back().distance * 1000) return;
    samples.back() = {endKm * 1000, course->At(endKm)};
}

} // namespace

TracedProfile TraceSections(const QImage& picture, const OverlayFields& fields, QSize chart, const Profile& state,
                            const MessageTable& messages, const TraceOptions& options) {
    if (!(options.tolerance >= 0) || !std::isfinite(options.tolerance))
        throw Fault(messages, TraceLineFault::Tolerance);
    TracedProfile result;
    result.edge = TraceOverlayEdge(picture, fields, chart, options.colour, messages, options.masked);

    std::vector<ProfileSample> samples;
    int room = kMaxSections;
    const std::vector<TracePoint> line = EdgeProfile(result.edge, chart.height());
    if (options.append) {
        const CumulativeTable& table = state.Cumulative;
        if (!table.TotalsFormed) throw Fault(messages, TraceLineFault::NoEnd);
        room -= table.Count;
        if (room <= 0) throw Error(messages[MsgTooManySections]);
        const double end = static_cast<double>(table.TotalDistance);
        samples.push_back({end * 1000, static_cast<double>(table.EndAltitude)});
        for (const TracePoint& p : line)
            if (p.distance > end) samples.push_back({p.distance * 1000, p.altitude});
        if (samples.size() < 2) throw Fault(messages, TraceLineFault::NotBeyondEnd);
    } else {
        samples = FromKmZero(line);
    }
    ToTheEnd(samples, line, analysis::ChartDesign{chart.height()}.Km(result.edge.end));

    // The edge is found in whole picture rows and shown in the chart's 10 m rows, so the
    // sections may keep one chart row further from it than asked: most of it for the pieces,
    // the rest for the rounded slopes, which then need no cut on pieces of up to 60 km.
    constexpr double rowMetres = 10, roundingMetres = 3;
    const SimplifiedProfile simple = SimplifyProfile(samples, options.tolerance + rowMetres - roundingMetres, room);
    const std::vector<ProfileSample> corners =
        SharpenCorners(samples, simple.vertices, {simple.tolerance, kCornerReach, kShortestPiece, options.append});
    result.profile = RoundSections(corners, room, roundingMetres);
    result.tolerance = simple.tolerance + roundingMetres - rowMetres;
    if (result.profile.sections.empty()) throw Fault(messages, TraceLineFault::TooShort);
    return result;
}

} // namespace qex::view
