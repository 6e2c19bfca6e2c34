/*
 * Rebuilds the text in three parts: what precedes the selection, the selected lines one at a time,
 * and what follows. Each line with a section tag takes one draw per piece, in document order, so a
 * fixed list needs pieces times section lines draws. The new text stays in a local string until
 * the end, so a message or an error midway discards it, though draws already taken stay used.
 */
#include "edit/randomize_sections.h"

#include <string>

#include "edit/section_line.h"
#include "edit/text_pane.h"
#include "model/checked_math.h"
#include "model/line_breaks.h"
#include "model/number_text.h"

namespace qex {

namespace {

constexpr std::string_view kPieceIndent = "         ";

// The text between the index-th (0-based) "=\"" of the line and the next quote, converted.
Extended QuotedValue(std::string_view line, int index) {
    // Values are found by position, not by attribute name: the caller takes index 0 as the length
    // and 1 as the slope.
    std::size_t at = 0;
    for (int k = 0; k <= index; ++k) {
        at = line.find("=\"", at);
        if (at == std::string_view::npos) return StrToFloat("");
        at += 2;
    }
    const std::size_t quote = line.find('"', at);
    return StrToFloat(quote == std::string_view::npos ? std::string_view() : line.substr(at, quote - at));
}

} // namespace

EditResult RandomizeSections(std::string_view document, const MessageTable& messages, TextSelection selection,
                             std::string_view piecesText, std::string_view amplitudeText, DrawSource& draws) {
    if (selection.length == 0) return {};
    // Comparing with the remaining size avoids the sum start + length, which could wrap around.
    if (selection.start > document.size() || selection.length > document.size() - selection.start)
        throw Error("The selection " + std::to_string(selection.start) + ":" + std::to_string(selection.length) +
                    " lies outside the document of " + std::to_string(document.size()) + " bytes");

    std::string_view sel = document.substr(selection.start, selection.length);
    std::string_view after = document.substr(selection.start + selection.length);
    if (after.substr(0, 2) == "\r\n") after.remove_prefix(2);

    std::string text(document.substr(0, selection.start));
    text.append("\r\n");
    while (!sel.empty()) {
        const std::size_t cr = sel.find('\r');
        // Cutting after each CR leaves the LF at the head of the next line: "ab", CR, LF, "cd"
        // becomes "ab " and " cd" once breaks turn into blanks.
        const std::string_view line = cr == std::string_view::npos ? sel : sel.substr(0, cr + 1);
        sel.remove_prefix(line.size());
        if (line.find("<section ") == std::string_view::npos) {
            std::string kept(line);
            for (char& c : kept)
                if (c == '\r' || c == '\n') c = ' ';
            AddLine(text, kept);
            continue;
        }
        const Extended f = QuotedValue(line, 0);
        const Extended l = QuotedValue(line, 1);
        const std::int32_t n = StrToInt(piecesText);
        const Extended m = StrToFloat(amplitudeText);
        if (n < 1 || n > kMaxPieces) return EditResult::Message(messages[MsgPiecesOutOfRange]);
        const Extended q = CheckedDiv(f, n);
        const std::string length = FloatToStr(q);
        for (std::int32_t k = 0; k < n; ++k) {
            const Extended r = draws.Next();
            Extended x = CheckedMul(r, m);
            x = CheckedMul(x, CheckedDiv(f, n));
            x = CheckedDiv(x, 100);
            // x / q comes to r * m / 100, so the offset is 0 at r = 50. With l 5, m 4, f 10, n 4
            // and r 75, x is 7.5, q is 2.5 and the slope is 5 + 3 - 2 = 6.
            const Extended slope = CheckedAdd(l, CheckedSub(CheckedDiv(x, q), CheckedDiv(m, 2)));
            AddLine(text, SectionLine(kPieceIndent, length, FloatToStr(slope)));
        }
    }
    AddLine(text, after);
    // A selection that starts or ends inside a CR LF would leave a lone break character.
    return SetText(document, NormaliseLineBreaks(text));
}

} // namespace qex
