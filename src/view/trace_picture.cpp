#include "view/trace_picture.h"

#include <cmath>
#include <vector>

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

// A line that begins right of km 0 within its first kilometre is continued back along the
// course of that kilometre, leaving out its first column, which the area's own left border
// blurs; a line that begins further right is held level back to km 0.
std::vector<ProfileSample> FromKmZero(const std::vector<TracePoint>& line) {
    std::vector<ProfileSample> samples;
    const double from = line.front().distance;
    std::size_t first = 0;
    double start = line.front().altitude;
    if (from > 0 && from <= 1) {
        double n = 0, sd = 0, sa = 0, sdd = 0, sda = 0;
        for (std::size_t i = 1; i < line.size() && line[i].distance <= from + 1; ++i) {
            n += 1;
            sd += line[i].distance;
            sa += line[i].altitude;
            sdd += line[i].distance * line[i].distance;
            sda += line[i].distance * line[i].altitude;
        }
        const double spread = n * sdd - sd * sd;
        if (n >= 3 && spread > 0) {
            const double slope = (n * sda - sd * sa) / spread;
            start = (sa - slope * sd) / n;
            first = 1;
        }
    }
    if (from > 0) samples.push_back({0, start});
    for (std::size_t i = first; i < line.size(); ++i) samples.push_back({line[i].distance * 1000, line[i].altitude});
    return samples;
}

} // namespace

TracedProfile TraceSections(const QImage& picture, const OverlayFields& fields, QSize chart, const Profile& state,
                            const MessageTable& messages, const TraceOptions& options) {
    if (!(options.tolerance >= 0) || !std::isfinite(options.tolerance))
        throw Fault(messages, TraceLineFault::Tolerance);
    TracedProfile result;
    result.edge = TraceOverlayEdge(picture, fields, chart, options.colour, messages);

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

    // The edge is found in whole picture rows and shown in the chart's 10 m rows, so the
    // sections may keep one chart row further from it than asked: most of it for the pieces,
    // the rest for the rounded slopes, which then need no cut on pieces of up to 60 km.
    constexpr double rowMetres = 10, roundingMetres = 3;
    const SimplifiedProfile simple = SimplifyProfile(samples, options.tolerance + rowMetres - roundingMetres, room);
    const std::vector<ProfileSample> corners =
        SharpenCorners(samples, simple.vertices, {simple.tolerance, kCornerReach, kShortestPiece});
    result.profile = RoundSections(corners, room, roundingMetres);
    result.tolerance = simple.tolerance + roundingMetres - rowMetres;
    if (result.profile.sections.empty()) throw Fault(messages, TraceLineFault::TooShort);
    return result;
}

} // namespace qex::view
