#include "model/profile_parser.h"

#include "model/find_bytes.h"
#include "model/profile_scan.h"
#include "model/route_measure.h"

namespace qex {

long CountLineBreaks(std::string_view text) { return static_cast<long>(CountByte(text, kLineBreak)); }

namespace {

ParseReport Parse(Profile& profile, std::string_view document, PieceScanner& pieces) {
    ParseReport report;
    ParseStop reading;
    ProfileFill fill(profile, pieces.Text(), report, reading);
    bool read = true;
    for (ProfilePiece piece; read && pieces.Next(piece);) read = fill.Apply(piece);
    if (!read || !MeasureRoute(profile, document, pieces.RouteBlock(), &reading)) {
        // The profile (or the route) stays as far as it was read; the chart shows that much,
        // the report where.
        CompleteStop(reading, document);
        report.stop = std::move(reading);
    }
    BuildCumulativeTable(profile.Cumulative, profile.SectionTable, profile.StartAltitude);
    return report;
}

} // namespace

ParseReport ParseProfile(Profile& profile, std::string_view document) {
    PieceScanner pieces(document);
    return Parse(profile, document, pieces);
}

ParseReport ParseProfile(Profile& profile, std::string_view document, CrLfCheck& check) {
    PieceScanner pieces(document, check);
    return Parse(profile, document, pieces);
}

} // namespace qex
