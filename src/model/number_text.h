// Number text rules: conversions between document text and Extended / integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/extended.h"

namespace qex {

// The common shape of document values: an optional "-", at most 19 digits with an optional
// point, nothing else, read into value. False for anything else, which StrToFloat handles.
bool ReadPlainDecimal(std::string_view text, Extended& value);

// Point as decimal separator, no thousands separator, blanks (spaces) around allowed.
// False, with value untouched, for text that is no such number.
bool TryStrToFloat(std::string_view text, Extended& value);
// The same; raises "'<text>' is not a valid floating point value" instead of answering false.
Extended StrToFloat(std::string_view text);

// General format, 15 significant digits, fixed or with exponent ("6.66666666666667", "1E-5"):
// the first 16 significant digits of the exact value, cut off, then rounded half up at the
// sixteenth. Raises kInvalidOperation for an infinity or a NaN.
std::string FloatToStr(Extended value);
// The same text appended to out, without a string of its own.
void AppendFloatText(std::string& out, Extended value);
// The same text by way of the C library's conversion of the exact value: the reference that
// FloatToStr's own digit arithmetic is checked against.
std::string FloatToStrByLibrary(Extended value);

// Nearest integer, halves to the even neighbour; outside int64 raises kInvalidOperation.
std::int64_t Round(Extended value);

// Decimal, or hexadecimal with "$" or "0x"; leading blanks skipped; 32-bit signed range.
// Raises "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int64_t value);

} // namespace qex
