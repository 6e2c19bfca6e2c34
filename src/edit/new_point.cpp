/*
 * Derives the missing value of a new last section from the dialog's fields. A filled distance
 * selects distance mode, where the slope follows from distance and height; otherwise the length
 * follows from height and slope. Both modes refuse a section that does not lead forward and hand
 * the finished texts to Place.
 */
#include "edit/new_point.h"

#include "edit/section_line.h"
#include "edit/text_pane.h"
#include "model/checked_math.h"
#include "model/number_text.h"

namespace qex {

namespace {

EditResult Place(std::string_view document, const Profile& profile, std::string_view length, std::string_view slope) {
    const std::string line = SectionLine(kIndent4, length, slope);
    const std::size_t end = document.find("</profile>");
    if (end == std::string_view::npos) return SetLines(document, InsertAfterLastSection(document, profile, line));
    // The tag follows whatever stands in front of "</profile>" on its line; the CR breaks the line.
    std::string text(document.substr(0, end));
    text.append(line).append("\r").append(document.substr(end));
    return SetLines(document, text);
}

} // namespace

namespace {

Extended FieldValue(std::string_view text, NewPointField field) {
    try {
        return StrToFloat(text);
    } catch (const Error& e) {
        // Keeps the conversion's message and adds the field, so that the caller can tell which
        // input failed.
        throw NewPointError(e.what(), field);
    }
}

} // namespace

EditResult InsertNewPoint(std::string_view document, const Profile& profile, const MessageTable& messages,
                          const NewPointFields& fields) {
    const Extended total = profile.Cumulative.TotalDistance, end = profile.Cumulative.EndAltitude;
    EditResult beforeEnd = EditResult::Message(messages[MsgNewSectionBeforeEnd]);
    if (!fields.distance.empty()) {
        const Extended distance = FieldValue(fields.distance, NewPointField::Distance);
        // Must come before the division below, whose divisor would be 0 here.
        if (distance == total) return {};
        const Extended length = CheckedSub(distance, total);
        const Extended rise = CheckedSub(FieldValue(fields.height, NewPointField::Height), end);
        // From 20 km at 500 m to 25 km at 750 m: 250 / 5 * 0.1 = 5 percent.
        const Extended slope = CheckedMul(CheckedDiv(rise, CheckedSub(distance, total)), 0.1L);
        if (!(length > 0)) return beforeEnd;
        return Place(document, profile, FloatToStr(length), FloatToStr(slope));
    }
    if (fields.slope.empty()) return {};
    const Extended rise = CheckedSub(FieldValue(fields.height, NewPointField::Height), end);
    const Extended slope = FieldValue(fields.slope, NewPointField::Slope);
    Extended length;
    try {
        // A rise of 300 m at 6 percent gives 300 / 60 = 5 km; a rise and a slope of opposite sign
        // give a negative length, refused below.
        length = CheckedDiv(rise, CheckedMul(slope, 10));
    } catch (const Error& e) {
        throw NewPointError(e.what(), NewPointField::Slope);
    }
    if (!(length > 0)) return beforeEnd;
    return Place(document, profile, FloatToStr(length), fields.slope);
}

} // namespace qex
