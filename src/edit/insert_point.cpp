/*
 * Converts a click to whole kilometres and metres, walks the cumulative table towards that
 * distance, and forms a section from the profile's end to the click. The outcome is returned as an
 * EditResult; the document passed in is not modified.
 */
#include "edit/insert_point.h"

#include "analysis/chart_design.h"
#include "edit/section_line.h"
#include "model/checked_math.h"
#include "model/number_text.h"

namespace qex {

EditResult InsertPointAt(std::string_view document, const Profile& profile, const MessageTable& messages, int x, int y,
                         int chartHeight) {
    const analysis::ChartDesign design{chartHeight};
    return InsertPointTo(document, profile, messages, design.WholeKm(x), design.WholeMetres(y));
}

EditResult InsertPointTo(std::string_view document, const Profile& profile, const MessageTable& messages, long long d,
                         long long a) {
    if (d < 0) return {};

    // The walk starts at distance 0 from the start altitude; an empty profile has nothing to add.
    const CumulativeTable& table = profile.Cumulative;
    Extended sum = 0, alt = profile.StartAltitude;
    for (int i = 0; i < table.Count;) {
        table.Distances.Require(i);
        table.WalkAltitudes.Require(i);
        sum = table.Sections[static_cast<std::size_t>(i)].EndDistance;
        alt = table.Sections[static_cast<std::size_t>(i)].WalkAltitude;
        ++i;
        // Tested before the distance, so reaching the limit gives the message even if this section
        // already passes d.
        if (i == kMaxSections) return EditResult::Message(messages[MsgTooManySections]);
        if (sum > static_cast<Extended>(d)) break;
    }

    const Extended target = static_cast<Extended>(d);
    // The walk stops only past d, so a click on an inner section boundary doesn't match here.
    if (target == sum) return EditResult::Message(messages[MsgPointOccupied]);
    EditResult result;
    result.parseAndRedraw = true;
    if (target > sum) {
        const Extended length = CheckedSub(target, sum);
        // Metres per kilometre divided by 10 give percent: from 10 km, 200 m to 15 km, 450 m is
        // 250 / 5 / 10 = 5.
        const Extended slope = CheckedDiv(CheckedDiv(CheckedSub(static_cast<Extended>(a), alt), length), 10);
        result.document =
            InsertAfterLastSection(document, profile, SectionLine(kIndent4, FloatToStr(length), FloatToStr(slope)));
    }
    return result;
}

} // namespace qex
