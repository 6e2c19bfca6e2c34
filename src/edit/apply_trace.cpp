/*
 * Turns the rounded sections of a traced line into an edit of the document: replacing goes through
 * ImportProfile, while appending joins the section lines into one text that InsertAfterLastSection
 * places.
 */
#include "edit/apply_trace.h"

#include <optional>
#include <string>
#include <vector>

#include "edit/import_profile.h"
#include "edit/section_line.h"
#include "model/number_text.h"

namespace qex {

EditResult ApplyTrace(std::string_view document, const Profile& parsed, const RoundedProfile& profile, bool append) {
    if (profile.sections.empty()) throw Error("The traced line is too short for a section");
    if (!append) return ImportProfile(document, profile, std::nullopt);
    std::string lines;
    for (const RoundedSection& s : profile.sections) {
        // Breaks stand only between lines, so the joined text ends without one.
        if (!lines.empty()) lines += "\r\n";
        lines += SectionLine(kIndent4, FloatToStr(s.length), FloatToStr(s.slope));
    }
    EditResult result;
    result.document = InsertAfterLastSection(document, parsed, lines);
    return result;
}

} // namespace qex
