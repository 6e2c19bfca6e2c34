// The stage's name as its `<name>` tag gives it.
#pragma once

#include <string>
#include <string_view>

namespace qex::analysis {

// The text between the first "<name>" and the "</name>" after it, blanks around it dropped;
// empty when the document has no such pair. Bytes as they stand in the document.
std::string StageName(std::string_view document);

} // namespace qex::analysis
