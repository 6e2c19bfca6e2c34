// Lines too long for the text pane to lay out quickly, and the offer to break them between tags.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

// Lines longer than this are what the text pane lays out slowly: a few tens of milliseconds
// for each change near them, growing with the line.
inline constexpr std::size_t kLongLineBytes = std::size_t{64} * 1024;

// The longest line of text (lines end at CR LF, a lone CR or a lone LF): its 0-based number
// and its length in bytes without the break. The first of equally long lines.
struct LongestLine {
    long line = 0;
    std::size_t length = 0;
};
LongestLine FindLongestLine(std::string_view text);

// text with a CR LF after every ">" that ends a tag and is followed, after nothing but
// blanks and tabs, by the "<" of the next tag, in every line longer than limit; other lines
// and everything else stay as they are. Only the text between tags changes, so a reader of
// the XML (and the profile reading, but for its line numbers) sees the same stage.
std::string BreakLongLines(std::string_view text, std::size_t limit);

} // namespace qex
