#include "edit/new_point.h"

#include "edit/section_line.h"
#include "edit/text_pane.h"
#include "model/checked_math.h"
#include "model/number_text.h"

namespace qex {

namespace {

EditResult Place(std::string_view document, const Profile& profile, std::string_view length,
                 std::string_view slope) {
    const std::string line = SectionLine(kIndent4, length, slope);
    const std::size_t end = document.find("</profile>");
    if (end == std::string_view::npos) return SetLines(document, InsertAfterLastSection(document, profile, line));
    // The tag follows whatever stands in front of "</profile>" on its line; the CR breaks the line.
    std::string text(document.substr(0, end));
    text.append(line).append("\r").append(document.substr(end));
    return SetLines(document, text);
}

} // namespace

EditResult InsertNewPoint(std::string_view document, const Profile& profile, const NewPointFields& fields) {
    const Extended total = profile.Cumulative.TotalDistance, end = profile.Cumulative.EndAltitude;
    if (!fields.distance.empty()) {
        if (StrToFloat(fields.distance) == total) return {};
        const Extended length = CheckedSub(StrToFloat(fields.distance), total);
        const Extended rise = CheckedSub(StrToFloat(fields.height), end);
        const Extended slope = CheckedMul(CheckedDiv(rise, CheckedSub(StrToFloat(fields.distance), total)), 0.1L);
        return Place(document, profile, FloatToStr(length), FloatToStr(slope));
    }
    if (fields.slope.empty()) return {};
    const Extended rise = CheckedSub(StrToFloat(fields.height), end);
    const Extended length = CheckedDiv(rise, CheckedMul(StrToFloat(fields.slope), 10));
    return Place(document, profile, FloatToStr(length), fields.slope);
}

} // namespace qex
