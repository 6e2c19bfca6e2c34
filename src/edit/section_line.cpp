/*
 * Formats a section line and finds its place in the stage text. InsertAfterLastSection tries its
 * anchors in order: the last parsed section, the start altitude tag, the closing profile tag. The
 * first one found becomes a line number for InsertLine; with none, AddLine appends.
 */
#include "edit/section_line.h"

#include <optional>

#include "edit/text_pane.h"
#include "model/number_text.h"

namespace qex {

namespace {

constexpr std::string_view kProfileEnd = "</profile>";

// Line of the ">" of the tag that the parser takes as the start altitude.
std::optional<long> StartAltitudeLine(std::string_view document) {
    const std::string_view profile = document.substr(0, document.find(kProfileEnd));
    std::size_t from = 0;
    for (std::size_t gt = profile.find('>'); gt != std::string_view::npos; gt = profile.find('>', from)) {
        const std::string_view piece = profile.substr(from, gt + 1 - from);
        from = gt + 1;
        // This test comes first: a piece that names a checkpoint is passed over even when it also
        // holds the altitude words.
        if (piece.find("checkpoint") != std::string_view::npos) continue;
        if (piece.find("start altitude") != std::string_view::npos) return LineOfOffset(document, gt);
    }
    return std::nullopt;
}

} // namespace

std::string SectionLine(std::string_view indent, std::string_view length, std::string_view slope) {
    std::string line(indent);
    line.append("<section length=\"").append(length).append("\" slope=\"").append(slope).append("\" />");
    return line;
}

std::string InsertAfterLastSection(std::string_view document, const Profile& profile, std::string_view line) {
    const int n = profile.Cumulative.Count;
    if (n > 0) return InsertLine(document, static_cast<long>(Round(profile.SectionTable[n - 1].LineIndex)) + 1, line);
    if (const auto start = StartAltitudeLine(document)) return InsertLine(document, *start + 1, line);
    if (const std::size_t end = document.find(kProfileEnd); end != std::string_view::npos)
        return InsertLine(document, LineOfOffset(document, end), line);
    std::string out(document);
    AddLine(out, line);
    return out;
}

} // namespace qex
