// Reading a number out of document text: a decimal comma counts as a point.
#pragma once

#include <string_view>

#include "model/extended.h"

namespace qex {

// StrToFloat after every "," has become "."; raises the conversion error like StrToFloat.
Extended ProfileValue(std::string_view text);

} // namespace qex
