// Any bytes as a document for the click insertion and the new point dialog: no crash, no
// sanitizer report; an insertion adds exactly one line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "edit/insert_point.h"
#include "edit/new_point.h"
#include "model/profile_parser.h"

namespace {

constexpr const char* kFields[] = {"200", "", "-5", "0", "0.0", "2.50", "1E4000", "abc", "180"};

long Breaks(std::string_view text) {
    long n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qex::Profile profile; // free slots keep stale values across runs, as in the editor
    static const qex::MessageTable messages = [] {
        qex::MessageTable m;
        m.FillDefaults();
        return m;
    }();
    if (size < 8) return 0;
    const std::string_view document(reinterpret_cast<const char*>(data + 8), size - 8);
    const int x = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const int y = static_cast<std::int16_t>(data[2] | data[3] << 8);
    const int height = 100 + data[4] * 4;
    qex::ParseProfile(profile, document);
    try {
        const qex::EditResult r = qex::InsertPointAt(document, profile, messages, x, y, height);
        if (r.Changed() && Breaks(*r.document) != Breaks(document) + 1) __builtin_trap();
    } catch (const qex::Error&) {
    }
    try {
        const qex::NewPointFields fields{kFields[data[5] % 9], kFields[data[6] % 9], kFields[data[7] % 9]};
        qex::InsertNewPoint(document, profile, messages, fields);
    } catch (const qex::Error&) {
    }
    return 0;
}
