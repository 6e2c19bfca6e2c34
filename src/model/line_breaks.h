// Line break normalisation of document text.
#pragma once

#include <string>
#include <string_view>

namespace qex {

// Every line break of text is CR LF: normalising would change nothing.
bool CrLfBreaksOnly(std::string_view text);

// The same for the pairs (text[k], text[k + 1]) with from <= k < to: a CR is followed by an LF
// and an LF follows a CR. Together with a first byte that is no LF and a last one that is no CR,
// the pairs of the whole text say whether every break is CR LF.
bool CrLfPairsOnly(std::string_view text, std::size_t from, std::size_t to);

// The pairs of text[0, upTo) checked on the way of a scan (see FindEach): whether they hold
// CR LF breaks only.
struct CrLfCheck {
    std::size_t upTo = 0;
    bool crLfOnly = true;
};

// Every CR LF, lone CR and lone LF becomes CR LF.
std::string NormaliseLineBreaks(std::string_view text);

// The same in place of text: a text that has CR LF breaks only is returned as it is, uncopied.
std::string NormaliseLineBreaks(std::string&& text);

} // namespace qex
