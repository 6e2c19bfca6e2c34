#include "model/profile_parser.h"

#include <algorithm>

#include "model/find_bytes.h"
#include "model/line_breaks.h"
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
    if (!read || !MeasureRoute(profile, document, pieces.RouteBlock(), &pieces.Markers(), &reading)) {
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

ParseReport ParseProfile(Profile& profile, std::string_view document, bool& readCrLfOnly) {
    CrLfCheck check;
    PieceScanner pieces(document, check);
    ParseReport report = Parse(profile, document, pieces);
    // What the parse read: the profile text and the route block. The pairs in front of its last
    // byte decide; a lone CR as that byte, or a lone LF behind it, leaves the part as it is.
    const RouteBlockSpan block = pieces.RouteBlock();
    const std::size_t read = std::max(pieces.Text().size(), block.begin + block.size);
    readCrLfOnly = read == 0 || (document[0] != '\n' && check.crLfOnly &&
                                 (check.upTo + 1 >= read || CrLfPairsOnly(document, check.upTo, read - 1)));
    return report;
}

} // namespace qex
