// Compares two readings of a document to the last bit: the profile tables and the report.
#pragma once

#include <cstring>
#include <string>

#include "model/profile_parser.h"

namespace qex {

// The first difference between two readings, or the empty text when there is none.
inline std::string ReadingDifference(const Profile& a, const ParseReport& ra, const Profile& b, const ParseReport& rb) {
    const auto same = [](Extended x, Extended y) { return std::memcmp(&x, &y, 10) == 0; };
    for (std::size_t i = 0; i < a.SectionTable.size(); ++i) {
        const SectionRecord &x = a.SectionTable[i], &y = b.SectionTable[i];
        if (!same(x.Length, y.Length) || !same(x.Slope, y.Slope) || !same(x.LineIndex, y.LineIndex))
            return "section slot " + std::to_string(i);
    }
    if (!same(a.StartAltitude, b.StartAltitude)) return "start altitude";
    for (std::size_t i = 0; i < a.CheckpointSection.size(); ++i) {
        if (!same(a.CheckpointSection[i], b.CheckpointSection[i])) return "checkpoint " + std::to_string(i);
        if (!same(a.CheckpointRouteLength[i], b.CheckpointRouteLength[i])) return "stretch " + std::to_string(i);
    }
    if (!same(a.Cumulative.TotalDistance, b.Cumulative.TotalDistance) || a.Cumulative.Count != b.Cumulative.Count)
        return "cumulative table";
    if (ra.skippedSections != rb.skippedSections || ra.skippedCheckpoints != rb.skippedCheckpoints) return "skipped";
    if (ra.stop.has_value() != rb.stop.has_value()) return "stop";
    if (ra.stop && (ra.stop->line != rb.stop->line || ra.stop->begin != rb.stop->begin ||
                    ra.stop->end != rb.stop->end || ra.stop->value != rb.stop->value)) {
        return "stop place";
    }
    return {};
}

} // namespace qex
