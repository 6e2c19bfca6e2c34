#include "model/line_breaks.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "model/wide_scan.h"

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

constexpr std::size_t kChunk = 4096; // a look at the sum now and then ends a mixed text early

QEX_WIDE_INLINE __m256i WideMismatches(const char* at) {
    const __m256i first = LoadWide(at), second = LoadWide(at + 1);
    return _mm256_xor_si256(_mm256_cmpeq_epi8(first, _mm256_set1_epi8('\r')),
                            _mm256_cmpeq_epi8(second, _mm256_set1_epi8('\n')));
}

// The pairs from at on, 64 at a time while 64 are left (at stays where it stopped): false at a
// break that is no CR LF.
QEX_WIDE bool CrLfPairsWide(const char* base, std::size_t& at, std::size_t pairs) {
    constexpr std::size_t kRound = 2 * kWideLanes;
    std::size_t k = at;
    while (pairs - k >= kRound) {
        __m256i any = _mm256_setzero_si256();
        for (const std::size_t stop = k + std::min(kChunk, (pairs - k) / kRound * kRound); k < stop; k += kRound) {
            ReadAhead(base + k);
            any =
                _mm256_or_si256(any, _mm256_or_si256(WideMismatches(base + k), WideMismatches(base + k + kWideLanes)));
        }
        if (!_mm256_testz_si256(any, any)) return false;
    }
    at = k;
    return true;
}

} // namespace

bool CrLfPairsOnly(std::string_view text, std::size_t from, std::size_t to) {
    // For every pair of neighbouring bytes, the first is a CR if and only if the second is an
    // LF: 16 or 32 pairs at a time, without a branch per break.
    const std::size_t pairs = text.size() == 0 ? 0 : std::min(to, text.size() - 1); // pair k: (text[k], text[k + 1])
    if (from >= pairs) return true;
    const char* const base = text.data();
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const auto mismatches = [&](std::size_t at) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + 1));
        return _mm_xor_si128(_mm_cmpeq_epi8(first, cr), _mm_cmpeq_epi8(second, lf));
    };
    std::size_t k = from;
    if (HasWideScan() && !CrLfPairsWide(base, k, pairs)) return false;
    while (pairs - k >= 16) {
        __m128i any = _mm_setzero_si128();
        for (const std::size_t stop = k + std::min(kChunk, (pairs - k) / 16 * 16); k < stop; k += 16)
            any = _mm_or_si128(any, mismatches(k));
        if (_mm_movemask_epi8(any) != 0) return false;
    }
    for (; k < pairs; ++k)
        if ((base[k] == '\r') != (base[k + 1] == '\n')) return false;
    return true;
}

bool CrLfBreaksOnly(std::string_view text) {
    // Nor may the text begin with an LF or end with a CR.
    const std::size_t size = text.size();
    return size == 0 || (text[0] != '\n' && text[size - 1] != '\r' && CrLfPairsOnly(text, 0, size));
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
