/*
 * Translates 1-based positions into the 0-based offsets of the standard string types and cuts
 * counts down to what the text still holds.
 */
#include "model/text_rules.h"

#include "model/find_bytes.h"

namespace qex {

long Pos(std::string_view needle, std::string_view text) {
    const std::size_t at = FindBytes(text, 0, needle);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

// The result is a view into text and lasts only as long as those characters stay in place.
std::string_view Copy(std::string_view text, long i, long n) {
    if (i < 1) i = 1;
    const long size = static_cast<long>(text.size());
    if (i > size || n < 0) return {};
    // With size 5 and i = 4, left is 2, so n = 10 is cut to 2. Comparing n with left avoids
    // forming i + n, which could overflow.
    const long left = size - i + 1;
    return text.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(n < left ? n : left));
}

void Delete(std::string& text, long i, long n) {
    const long size = static_cast<long>(text.size());
    if (i < 1 || i > size || n <= 0) return;
    const long left = size - i + 1;
    text.erase(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(n < left ? n : left));
}

} // namespace qex
