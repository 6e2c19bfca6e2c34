/*
 * Cuts the stage name out of the document by plain text search, without parsing the XML, so
 * entities stay as written.
 */
#include "analysis/stage_name.h"

namespace qex::analysis {

std::string StageName(std::string_view document) {
    constexpr std::string_view open = "<name>", close = "</name>";
    const std::size_t start = document.find(open);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + open.size();
    const std::size_t end = document.find(close, from);
    if (end == std::string_view::npos) return {};
    std::string_view name = document.substr(from, end - from);
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = name.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // A non-blank exists here, so the backward search succeeds too: in "  Alp " first is 2 and the
    // last is 4, giving length 3.
    name = name.substr(first, name.find_last_not_of(blanks) - first + 1);
    return std::string(name);
}

} // namespace qex::analysis
