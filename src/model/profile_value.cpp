#include "model/profile_value.h"

#include <algorithm>
#include <string>

#include "model/number_text.h"

namespace qex {

bool TryProfileValue(std::string_view text, Extended& value) {
    // Nearly every value has the plain shape, which has no comma.
    if (ReadPlainDecimal(text, value)) return true;
    if (text.find(',') == std::string_view::npos) return TryStrToFloat(text, value);
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return TryStrToFloat(pointed, value);
}

} // namespace qex
