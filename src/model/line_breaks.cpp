#include "model/line_breaks.h"

#include <cstring>

namespace qex {
namespace {

// The offset of the next CR or LF at or after from, or the size. Each byte is looked for with memchr and the
// farther find kept until it is reached, so the text is scanned about twice at memchr speed.
class BreakFinder {
public:
    explicit BreakFinder(std::string_view text) : text_(text) {}

    std::size_t Next(std::size_t from) {
        if (cr_ == kUnknown || cr_ < from) cr_ = Find(from, '\r');
        if (lf_ == kUnknown || lf_ < from) lf_ = Find(from, '\n');
        return cr_ < lf_ ? cr_ : lf_;
    }

private:
    static constexpr std::size_t kUnknown = std::string_view::npos;
    std::size_t Find(std::size_t from, char c) const {
        if (from >= text_.size()) return text_.size();
        const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text_.data()) : text_.size();
    }
    std::string_view text_;
    std::size_t cr_ = kUnknown;
    std::size_t lf_ = kUnknown;
};

bool IsCrLf(std::string_view text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
}

} // namespace

bool CrLfBreaksOnly(std::string_view text) {
    BreakFinder breaks(text);
    for (std::size_t at = breaks.Next(0); at < text.size(); at = breaks.Next(at + 2)) {
        if (!IsCrLf(text, at)) return false;
    }
    return true;
}

std::string NormaliseLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    BreakFinder breaks(text);
    for (std::size_t from = 0;;) {
        const std::size_t at = breaks.Next(from);
        out.append(text.substr(from, at - from));
        if (at == text.size()) return out;
        out += "\r\n";
        from = at + (IsCrLf(text, at) ? 2 : 1);
    }
}

std::string NormaliseLineBreaks(std::string&& text) {
    if (CrLfBreaksOnly(text)) return std::move(text);
    return NormaliseLineBreaks(std::string_view(text));
}

} // namespace qex
