// Line break normalisation of document text.
#pragma once

#include <string>
#include <string_view>

namespace qex {

// Every CR LF, lone CR and lone LF becomes CR LF.
std::string NormaliseLineBreaks(std::string_view text);

} // namespace qex
