/*
 * Prints the statistics of one stage file as a JSON object on standard output. The file is parsed
 * into a profile, the profile is turned into a line of points, the statistics are computed from
 * that line, and Json joins them into one string through small formatters that all end in Number.
 */
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/profile_line.h"
#include "analysis/profile_statistics.h"
#include "cli/cli_common.h"
#include "model/profile_parser.h"

namespace qex::cli {
namespace {

// A JSON number rounded to two decimals, without trailing zeros.
std::string Number(double v) {
    const double rounded = std::round(v * 100) / 100;
    // Multiplying by 100 can overflow even a finite v, so the rounded value is tested and not v;
    // JSON has no text for infinity or NaN.
    if (!std::isfinite(rounded)) throw Error(kOverflow);
    // The largest double has 309 digits before the point; with sign, point, two decimals and the
    // final zero byte that is 314.
    char text[400];
    // A small negative such as -0.001 rounds to -0.0, which equals 0 and is replaced, so that "-0"
    // is never printed.
    std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // 12.50 has become "12.5" and stays so; 3.00 has become "3." and loses its point here. 100.00
    // keeps its whole zeros, because the loop above stops at the point.
    if (s.back() == '.') s.pop_back();
    return s;
}

// A gradient that may be missing: null when the profile has no stretch that long.
std::string Gradient(const std::optional<double>& v) { return v ? Number(*v) : "null"; }

std::string Gradient(const std::optional<analysis::Stretch>& s) {
    return Gradient(s ? std::optional<double>(s->gradient) : std::nullopt);
}

std::string Point(const analysis::ProfilePoint& p) { return "{\"km\":" + Number(p.km) + ",\"m\":" + Number(p.m) + "}"; }

std::string Json(const analysis::ProfileStatistics& s) {
    std::string json = "{\"length_km\":" + Number(s.lengthKm) + ",\"start_m\":" + Number(s.startM) +
                       ",\"end_m\":" + Number(s.endM) + ",\"ascent_m\":" + Number(s.ascentM) +
                       ",\"descent_m\":" + Number(s.descentM) + ",\n \"highest\":" + Point(s.highest) +
                       ",\"lowest\":" + Point(s.lowest) + ",\"max_slope\":" + Number(s.maxSlope) +
                       ",\"min_slope\":" + Number(s.minSlope) + ",\n \"climbs\":[";
    for (std::size_t i = 0; i < s.climbs.size(); ++i) {
        const analysis::Climb& c = s.climbs[i];
        // The comma goes before each entry but the first, so an empty list gives "[]" and no comma
        // trails.
        json += (i ? ",\n  " : "\n  ");
        json += "{\"start_km\":" + Number(c.startKm) + ",\"end_km\":" + Number(c.endKm) +
                ",\"length_km\":" + Number(c.lengthKm) + ",\"gain_m\":" + Number(c.gainM) +
                ",\"avg_slope\":" + Number(c.avgSlope) + ",\"max_slope\":" + Number(c.maxSlope) + ",\"category\":\"" +
                std::string(analysis::CategoryName(c.category)) +
                "\",\"steepest_km_gradient\":" + Gradient(c.steepestKmSlope) + "}";
    }
    return json + "],\n \"steepest_km_gradient\":" + Gradient(s.steepestKm) +
           ",\"steepest_500m_gradient\":" + Gradient(s.steepest500m) + "}\n";
}

} // namespace

int RunStats(Args& args) {
    const std::string file = args.Positional();
    args.Done();
    Profile profile;
    // The temporary from ViewStage lives until the end of this statement, so its text stays valid
    // for the whole parse.
    ParseProfile(profile, ViewStage(file).Text());
    // Everything is formed before anything is printed: a fault leaves standard output empty.
    const std::string json = Json(analysis::ComputeStatistics(analysis::ProfileLineOf(profile)));
    PrintOutput(json);
    return 0;
}

} // namespace qex::cli
