// Any bytes as a document for the shift and the scale: no crash, no sanitizer report, and a
// rewritten document never keeps a decimal comma.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "edit/rewrite_coordinates.h"

namespace {

constexpr std::string_view kNumbers[] = {"2.5", "0", "-1", "1E300", "1E4000", "1e-4000", "abc", "", "3,98"};

std::string_view Number(std::uint8_t b) { return kNumbers[b % std::size(kNumbers)]; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qex::MessageTable messages = [] {
        qex::MessageTable m;
        m.FillDefaults();
        return m;
    }();
    if (size < 3) return 0;
    const std::string_view document(reinterpret_cast<const char*>(data + 3), size - 3);
    try {
        const qex::EditResult r = (data[0] & 1) ? qex::ScaleStage(document, messages, Number(data[1]))
                                                : qex::ShiftStage(document, messages, Number(data[1]), Number(data[2]));
        if (r.Changed() && r.document->find(',') != std::string::npos) __builtin_trap();
        if (r.Changed() && r.message) __builtin_trap();
    } catch (const qex::Error&) {
    }
    return 0;
}
