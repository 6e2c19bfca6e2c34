/*
 * Edits text by line number, with CR LF as the only separator that counts as a line. LineOfOffset
 * turns a byte offset into a number that InsertLine takes, and InsertLine finds the offset again
 * through LineStart.
 */
#include "edit/text_pane.h"

#include "model/line_breaks.h"

namespace qex {

namespace {

// Offset of the start of line k, or npos when the text has no line k.
std::size_t LineStart(std::string_view text, long k) {
    std::size_t at = 0;
    for (long line = 0; line < k; ++line) {
        const std::size_t br = text.find("\r\n", at);
        if (br == std::string_view::npos) return std::string_view::npos;
        at = br + 2;
    }
    return at;
}

} // namespace

long LineOfOffset(std::string_view text, std::size_t offset) {
    long line = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos && at + 1 < offset;
         at = text.find("\r\n", at + 2))
        ++line;
    return line;
}

std::string InsertLine(std::string_view text, long k, std::string_view line) {
    const std::size_t at = LineStart(text, k < 0 ? 0 : k);
    std::string out;
    out.reserve(text.size() + line.size() + 2);
    if (at != std::string_view::npos) {
        out.append(text.substr(0, at)).append(line).append("\r\n").append(text.substr(at));
    } else {
        // A k far past the end still adds just one break; no blank lines fill the gap.
        out.append(text).append("\r\n").append(line);
    }
    return out;
}

void AddLine(std::string& text, std::string_view line) {
    if (text.empty() || text.back() == '\n' || text.back() == '\r') {
        text.append(line).append("\r\n");
    } else {
        text.append("\r\n").append(line);
    }
}

EditResult SetText(std::string_view current, std::string text) {
    EditResult result;
    // An unchanged text leaves document as EditResult initialises it.
    if (text != current) result.document = std::move(text);
    return result;
}

EditResult SetLines(std::string_view current, std::string_view text) {
    return SetText(current, NormaliseLineBreaks(text));
}

} // namespace qex
