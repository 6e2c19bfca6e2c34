// Line break normalisation of document text.
#pragma once

#include <string>
#include <string_view>

namespace qex {

// Every line break of text is CR LF: normalising would change nothing.
bool CrLfBreaksOnly(std::string_view text);

// Every CR LF, lone CR and lone LF becomes CR LF.
std::string NormaliseLineBreaks(std::string_view text);

// The same in place of text: a text that has CR LF breaks only is returned as it is, uncopied.
std::string NormaliseLineBreaks(std::string&& text);

} // namespace qex
