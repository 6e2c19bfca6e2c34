// A plain GPX file read by one pass over its bytes, without an XML tree: the common file in
// UTF-8, read where it lies (mapped), several times faster than through the tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "io/gpx_reader.h"

namespace qex {

// What the tree reader (ParseGpxTree) reads from bytes, to the last bit; nothing where the
// file is not plain, and the tree reader then decides. Plain is: UTF-8 (a BOM, a declaration
// naming UTF-8, or neither), a gpx root, ASCII element and attribute names, quoted attribute
// values, comments only outside the root; no NUL byte, DOCTYPE, processing instruction or CDATA
// section; the texts read (names, times, elevations) plain text without CR and elements inside;
// no reference in a latitude or longitude; no fault (every point with a latitude and longitude
// in range and a numeric elevation, at least two points); and a tree that would take no more
// than 90 % of treeBudget [bytes] (the tree reader's bound, which a file close to it is left to).
std::optional<GpxContent> ScanGpx(std::string_view bytes, std::size_t treeBudget);

} // namespace qex
