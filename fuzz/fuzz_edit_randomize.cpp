// Any bytes as a document and a selection for the section randomiser: no crash, no
// sanitizer report, and every result keeps CR LF line breaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "edit/randomize_sections.h"

namespace {

constexpr std::string_view kAmplitudes[] = {"10", "0", "-3.5", "1E4000", "x", ""};

bool OnlyCrLf(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qex::MessageTable messages = [] {
        qex::MessageTable m;
        m.FillDefaults();
        return m;
    }();
    if (size < 6) return 0;
    const std::string_view document(reinterpret_cast<const char*>(data + 6), size - 6);
    // offsets up to one past the end, so that selections beyond the document are tried too
    const std::size_t start = (data[0] | data[1] << 8) % (document.size() + 2);
    const std::size_t length = (data[2] | data[3] << 8) % (document.size() + 2);
    const std::string pieces = std::to_string(static_cast<int>(data[4] % 12) - 1);
    qex::RandomDraws draws(data[5]);
    try {
        const qex::EditResult r =
            qex::RandomizeSections(document, messages, {start, length}, pieces, kAmplitudes[data[5] % 6], draws);
        if (r.Changed() && !OnlyCrLf(*r.document)) __builtin_trap();
    } catch (const qex::Error&) {
    }
    return 0;
}
