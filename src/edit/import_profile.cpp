/*
 * Rewrites a document line by line so that its profile lines give way to a new block. The text is
 * split at CR LF, the lines to drop are flagged, and ProfileLines builds the start, section and
 * checkpoint lines that take their place. One insertion index then covers three cases: old profile
 * lines present, only a closing tag present, or neither.
 */
#include "edit/import_profile.h"

#include "edit/section_line.h"
#include "model/number_text.h"

namespace qex {

namespace {

constexpr std::string_view kBlanks = " \t";

// A line of blanks alone is returned whole, because find_first_not_of then gives npos.
std::string_view Indent(std::string_view line) { return line.substr(0, line.find_first_not_of(kBlanks)); }

std::string_view Trimmed(std::string_view line) {
    const std::size_t from = line.find_first_not_of(kBlanks);
    if (from == std::string_view::npos) return {};
    return line.substr(from, line.find_last_not_of(kBlanks) + 1 - from);
}

// A line that holds nothing but one tag starting with opening and containing word.
bool OnlyTag(std::string_view line, std::string_view opening, std::string_view word) {
    // The first '>' must also be the last character, so a line with two tags, or with text after
    // its tag, does not match and stays in the document.
    const std::string_view tag = Trimmed(line);
    return tag.starts_with(opening) && tag.ends_with('>') && tag.find('>') == tag.size() - 1 &&
           tag.find(word) != std::string_view::npos;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (std::size_t br = text.find("\r\n"); br != std::string_view::npos; br = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, br - from));
        from = br + 2;
    }
    // The rest after the last break is added even when empty, so that joining the lines with CR LF
    // restores the same bytes.
    lines.push_back(text.substr(from));
    return lines;
}

std::vector<std::string> ProfileLines(std::string_view indent, const RoundedProfile& profile,
                                      const std::vector<int>& checkpoints) {
    std::vector<std::string> lines;
    lines.push_back(std::string(indent) + "<start altitude=\"" + FloatToStr(profile.startAltitude) + "\" />");
    std::size_t next = 0;
    for (std::size_t i = 0; i < profile.sections.size(); ++i) {
        const RoundedSection& s = profile.sections[i];
        lines.push_back(SectionLine(indent, FloatToStr(s.length), FloatToStr(s.slope)));
        // The numbers must ascend, since next only moves forward. With three sections, {1, 1, 3}
        // writes two checkpoint tags after section 1 and one after section 3; numbers below 1 or
        // above the section count write nothing.
        for (; next < checkpoints.size() && checkpoints[next] <= static_cast<int>(i + 1); ++next)
            if (checkpoints[next] == static_cast<int>(i + 1)) lines.push_back(std::string(indent) + "<checkpoint />");
    }
    return lines;
}

} // namespace

EditResult ImportProfile(std::string_view document, const RoundedProfile& profile,
                         const std::optional<std::vector<int>>& checkpoints) {
    if (profile.sections.empty()) throw Error("The imported profile has no sections");
    const std::vector<std::string_view> lines = Lines(document);
    // In both, lines.size() stands for not found; stage is looked for only up to the line that
    // holds the closing tag.
    std::size_t end = lines.size(), stage = lines.size();
    for (std::size_t i = 0; i < lines.size() && end == lines.size(); ++i) {
        if (lines[i].find("</profile>") != std::string_view::npos) end = i;
        if (stage == lines.size() && Trimmed(lines[i]).starts_with("<stage")) stage = i;
    }

    std::vector<bool> replaced(lines.size(), false);
    std::size_t first = end;
    for (std::size_t i = 0; i < end; ++i) {
        replaced[i] = OnlyTag(lines[i], "<start", "start altitude") ||
                      OnlyTag(lines[i], "<section", "section length") ||
                      (checkpoints && OnlyTag(lines[i], "<checkpoint", "checkpoint"));
        if (replaced[i] && first == end) first = i;
    }

    std::vector<std::string> block;
    std::size_t at = first;
    const std::vector<int> none;
    const std::vector<int>& marks = checkpoints ? *checkpoints : none;
    if (first < end) {
        block = ProfileLines(Indent(lines[first]), profile, marks);
    } else if (end < lines.size()) {
        block = ProfileLines(std::string(Indent(lines[end])) + "    ", profile, marks);
    } else {
        const std::string indent = stage < lines.size() ? std::string(Indent(lines[stage])) + "    " : "";
        block = ProfileLines(indent + "    ", profile, marks);
        block.insert(block.begin(), indent + "<profile>");
        block.push_back(indent + "</profile>");
        // With stage on the last line this equals lines.size(), which is why the output loop runs
        // one step past the last line.
        at = stage < lines.size() ? stage + 1 : 0;
    }

    std::string out;
    out.reserve(document.size() + 48 * block.size());
    bool firstLine = true;
    const auto add = [&](std::string_view line) {
        if (!firstLine) out.append("\r\n");
        out.append(line);
        firstLine = false;
    };
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i == at)
            for (const std::string& line : block) add(line);
        if (i < lines.size() && !replaced[i]) add(lines[i]);
    }
    EditResult result;
    // An identical text leaves result.document empty, so Changed() reports no edit.
    if (out != document) result.document = std::move(out);
    return result;
}

std::string NewStageDocument(const RoundedProfile& profile, const std::vector<int>& checkpoints) {
    // The dereference holds because the block always adds lines to this template, so the result
    // differs from it.
    return *ImportProfile("<stage>\r\n</stage>\r\n", profile, checkpoints).document;
}

} // namespace qex
