// Reading a number out of document text: a decimal comma counts as a point.
#pragma once

#include <string_view>

#include "model/extended.h"

namespace qex {

// TryStrToFloat after every "," has become "."; false, with value untouched, when that text
// does not convert.
bool TryProfileValue(std::string_view text, Extended& value);

} // namespace qex
