// The tracing tests' pictures (scripts/make-trace-pictures.sh makes them from known stages)
// and the measures of how closely a traced line follows the stage.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/overlay_calibration.h"
#include "model/number_text.h"
#include "model/profile.h"
#include "model/profile_parser.h"
#include "view/chart_geometry.h"

namespace qex::test {

inline std::string TraceData(const std::string& name) { return std::string(QEX_TRACE_DATA) + "/" + name; }

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct TracePicture {
    std::string stage;   // NAME: the stage NAME.xml
    std::string picture; // file name in the data folder
    std::string placement() const { return picture.substr(0, picture.rfind('.')) + ".args"; }
};

// (a) the chart as render draws it, (b) pictures in a style of their own, JPEG quality 75.
inline const std::vector<TracePicture> kTracePictures = {
    {"default", "default.render.png"}, {"alpine", "alpine.render.png"},  {"rolling", "rolling.render.png"},
    {"finish", "finish.render.png"},   {"default", "default.style.jpg"}, {"alpine", "alpine.style.jpg"},
    {"rolling", "rolling.style.jpg"},  {"finish", "finish.style.jpg"},
};
// (c) pictures as race books print them: the fill coloured by gradient class, white km numbers in
// it, the summit's height standing on the line, checkpoint flags on poles.
inline const std::vector<TracePicture> kRaceBookPictures = {
    {"alpine", "alpine.book.jpg"}, {"rolling", "rolling.book.jpg"}, {"finish", "finish.book.png"}};

// The placement options of a .args file as arguments.
inline std::vector<std::string> PlacementArgs(const TracePicture& p) {
    std::istringstream in(ReadBytes(TraceData(p.placement())));
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The overlay fields that a calibration's placement fills in.
inline view::OverlayFields FieldsOf(const analysis::OverlayPlacement& p) {
    return {p.yOffset, p.cutX, p.cutY, static_cast<Extended>(p.stretchX), static_cast<Extended>(p.stretchY)};
}

inline view::OverlayFields PlacementFields(const TracePicture& p) {
    const std::vector<std::string> args = PlacementArgs(p);
    view::OverlayFields f;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--cut-x") f.cutX = StrToInt(args[i + 1]);
        if (args[i] == "--cut-y") f.cutY = StrToInt(args[i + 1]);
        if (args[i] == "--y-offset") f.yOffset = StrToInt(args[i + 1]);
        if (args[i] == "--stretch-x") f.stretchX = StrToFloat(args[i + 1]);
        if (args[i] == "--stretch-y") f.stretchY = StrToFloat(args[i + 1]);
    }
    return f;
}

// A profile as corners: (km, m).
struct Corner {
    double distance, altitude;
};
using Polyline = std::vector<Corner>;

inline Polyline ProfileCorners(const Profile& state) {
    Polyline line{{0, static_cast<double>(state.StartAltitude)}};
    for (int i = 0; i < state.Cumulative.Count; ++i) {
        const SectionRecord& s = state.SectionTable[static_cast<std::size_t>(i)];
        line.push_back({line.back().distance + static_cast<double>(s.Length),
                        line.back().altitude + static_cast<double>(s.Slope * s.Length * 10)});
    }
    return line;
}

inline Polyline StageCorners(const std::string& stage) {
    Profile state;
    ParseProfile(state, ReadBytes(TraceData(stage + ".xml")));
    return ProfileCorners(state);
}

inline double AltitudeAt(const Polyline& line, double d) {
    if (d <= line.front().distance) return line.front().altitude;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Corner &a = line[i - 1], &b = line[i];
        if (d <= b.distance)
            return b.distance == a.distance
                       ? b.altitude
                       : a.altitude + (b.altitude - a.altitude) * (d - a.distance) / (b.distance - a.distance);
    }
    return line.back().altitude;
}

struct Deviation {
    double mean = 0, worst = 0; // [m] over the traced length
    double length = 0;          // [km] traced minus true
};

// Sampled every 50 m over the stretch both lines cover.
inline Deviation Compare(const Polyline& traced, const Polyline& truth) {
    Deviation d;
    d.length = (traced.back().distance - traced.front().distance) - (truth.back().distance - truth.front().distance);
    const double from = std::max(traced.front().distance, truth.front().distance);
    const double to = std::min(traced.back().distance, truth.back().distance);
    int n = 0;
    for (double x = from; x <= to; x += 0.05, ++n) {
        const double e = std::fabs(AltitudeAt(traced, x) - AltitudeAt(truth, x));
        d.mean += e;
        d.worst = std::max(d.worst, e);
    }
    if (n > 0) d.mean /= n;
    return d;
}

} // namespace qex::test
