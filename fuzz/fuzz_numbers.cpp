// StrToFloat accepts or raises on any text; FloatToStr's text of a value reads back as a value
// whose text is the same; StrToInt accepts or raises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)qex::StrToInt(text);
    } catch (const qex::Error&) {
    }
    qex::Extended value;
    try {
        value = qex::StrToFloat(text);
    } catch (const qex::Error&) {
        return 0;
    }
    const std::string written = qex::FloatToStr(value);
    if (qex::FloatToStr(qex::StrToFloat(written)) != written) __builtin_trap();
    return 0;
}
