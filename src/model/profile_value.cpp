#include "model/profile_value.h"

#include <algorithm>
#include <string>

#include "model/number_text.h"

namespace qex {

Extended ProfileValue(std::string_view text) {
    // Nearly every value has the plain shape, which has no comma.
    if (Extended plain; ReadPlainDecimal(text, plain)) return plain;
    if (text.find(',') == std::string_view::npos) return StrToFloat(text);
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return StrToFloat(pointed);
}

} // namespace qex
