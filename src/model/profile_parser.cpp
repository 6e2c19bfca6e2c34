#include "model/profile_parser.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/forward_finder.h"
#include "model/number_text.h"
#include "model/profile_value.h"
#include "model/route_measure.h"
#include "model/text_rules.h"

namespace qex {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The piece T[begin, end) ends with its first ">"; no needle but "/>" holds a ">", so an
// occurrence that starts inside the piece also ends inside it.
std::size_t InPiece(ForwardFinder& finder, std::size_t from, std::size_t end) {
    const std::size_t at = finder.Next(from);
    return at < end ? at : npos;
}

std::size_t QuoteIn(std::string_view t, std::size_t from, std::size_t end) {
    if (from >= end) return npos;
    const auto* hit = static_cast<const char*>(std::memchr(t.data() + from, '"', end - from));
    return hit ? static_cast<std::size_t>(hit - t.data()) : npos;
}

struct Quoted {
    Extended value;
    std::size_t open, close; // positions of its two double quotes
};

// The value between the first double quote at or after from and the next one. A missing
// quote leaves the empty text, which does not convert. *reading names the value while it is
// converted, so that a failure can say which one it was.
Quoted QuotedValue(std::string_view t, std::size_t from, std::size_t end, ParseStop& reading) {
    const std::size_t open = QuoteIn(t, from, end);
    const std::size_t close = open == npos ? npos : QuoteIn(t, open + 1, end);
    reading.begin = open == npos ? std::min(from, end) : open + 1;
    reading.end = close == npos ? end : close;
    if (close == npos) return {ProfileValue({}), npos, npos};
    return {ProfileValue(t.substr(open + 1, close - open - 1)), open, close};
}

// Checkpoints recorded so far, and the section count of the last one recorded or skipped.
struct CheckpointCount {
    int recorded = 0;
    int lastSections = 0;
};

void RecordCheckpoint(Profile& profile, int sections, CheckpointCount& count, ParseReport& report) {
    if (sections == count.lastSections) return;
    count.lastSections = sections;
    if (count.recorded >= kCheckpointEntries) {
        ++report.skippedCheckpoints;
    } else {
        profile.CheckpointSection[count.recorded++] = sections;
    }
}

} // namespace

long CountLineBreaks(std::string_view text) {
    long count = 0;
    for (const char *p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
        ++count;
    return count;
}

ParseReport ParseProfile(Profile& profile, std::string_view document) {
    for (auto& slot : profile.SectionTable) slot.Length = kEndMarker;
    profile.CheckpointSection.fill(0);
    profile.CheckpointRouteLength.fill(0);
    ParseReport report;
    ParseStop reading;
    try {
        const long profileEnd = Pos("</profile>", document);
        const std::string_view t =
            profileEnd == 0 ? document : document.substr(0, static_cast<std::size_t>(profileEnd - 1));
        ForwardFinder close(t, ">"), checkpoint(t, "checkpoint"), startAltitude(t, "start altitude"),
            sectionLength(t, "section length"), slope(t, "slope"), tagEnd(t, "/>");
        int sections = 0;
        CheckpointCount checkpoints;
        long line = 0;           // line breaks up to counted
        std::size_t counted = 0; // counted when a section needs its line, not for every piece
        for (std::size_t pos = 0;;) {
            const std::size_t gt = close.Next(pos);
            if (gt == npos) break;
            const std::size_t end = gt + 1;
            if (InPiece(checkpoint, pos, end) != npos) {
                RecordCheckpoint(profile, sections, checkpoints, report);
                pos = end;
                continue;
            }
            std::size_t p = pos; // front of what is left of the piece
            if (InPiece(startAltitude, p, end) != npos) {
                const Quoted altitude = QuotedValue(t, p, end, reading);
                profile.StartAltitude = altitude.value;
                // the piece stays cut after its first quote and is tested as a section below
                p = altitude.open + 1;
            }
            const std::size_t a = InPiece(sectionLength, p, end);
            const std::size_t b = a == npos ? npos : InPiece(slope, p, end);
            const std::size_t e = b == npos ? npos : InPiece(tagEnd, p, end);
            if (a != npos && b != npos && e != npos && b > a && e > b && sections >= kMaxSections) {
                ++report.skippedSections;
            } else if (a != npos && b != npos && e != npos && b > a && e > b) {
                SectionRecord& slot = profile.SectionTable[sections];
                const Quoted length = QuotedValue(t, p, end, reading);
                slot.Length = length.value;
                slot.Slope = QuotedValue(t, length.close + 2, end, reading).value;
                line += CountLineBreaks(t.substr(counted, end - counted));
                counted = end;
                slot.LineIndex = line;
                ++sections;
            }
            pos = end;
        }
        MeasureRoute(profile, document, &reading);
    } catch (...) {
        // The profile (or the route) stays as far as it was read; the chart shows that much,
        // the report where.
        reading.line = CountLineBreaks(document.substr(0, reading.begin));
        reading.value = std::string(document.substr(reading.begin, reading.end - reading.begin));
        report.stop = std::move(reading);
    }
    BuildCumulativeTable(profile.Cumulative, profile.SectionTable, profile.StartAltitude);
    return report;
}

} // namespace qex
