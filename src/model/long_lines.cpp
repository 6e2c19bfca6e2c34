/*
 * Walks a text line by line to find its longest line, or to copy it with overlong lines broken
 * between tags. Both walks take the end of a line from LineEnd and the start of the next from
 * BehindBreak, so they agree on what a line is. The text itself is not modified.
 */
#include "model/long_lines.h"

#include <cstring>

namespace qex {
namespace {

// End of the line that starts at from: the offset of its CR or LF, or the text's end.
std::size_t LineEnd(std::string_view text, std::size_t from) {
    const char* const base = text.data();
    const char* end = base + text.size();
    const char* p = base + from;
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    // Looks for LF only in front of the CR, so an LF found here is the earlier break.
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>((cr ? cr : end) - p)));
    return static_cast<std::size_t>((lf ? lf : cr ? cr : end) - base);
}

// Offset behind the line break at at (CR LF, CR or LF).
std::size_t BehindBreak(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

} // namespace

LongestLine FindLongestLine(std::string_view text) {
    LongestLine longest;
    long line = 0;
    for (std::size_t from = 0;; ++line) {
        const std::size_t end = LineEnd(text, from);
        if (end - from > longest.length) longest = {line, end - from};
        // A text that ends in a break has one more, empty line, which is visited before the loop
        // stops.
        if (end >= text.size()) break;
        from = BehindBreak(text, end);
    }
    return longest;
}

std::string BreakLongLines(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t from = 0;;) {
        const std::size_t end = LineEnd(text, from);
        const std::string_view line = text.substr(from, end - from);
        if (line.size() <= limit) {
            out += line;
        } else {
            for (std::size_t i = 0; i < line.size(); ++i) {
                out += line[i];
                if (line[i] != '>') continue;
                std::size_t next = i + 1;
                while (next < line.size() && (line[next] == ' ' || line[next] == '\t')) ++next;
                // The break goes directly behind ">", and the blanks are copied after it as the
                // indent of the new line: "<a/>  <b/>" becomes "<a/>", CR LF, "  <b/>".
                if (next < line.size() && line[next] == '<') out += "\r\n";
            }
        }
        if (end >= text.size()) break;
        from = BehindBreak(text, end);
        // Copies the line's own break as it was, be it CR LF, CR or LF.
        out += text.substr(end, from - end);
    }
    return out;
}

} // namespace qex
