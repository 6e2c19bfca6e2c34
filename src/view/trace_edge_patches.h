// Finding the patches of the background's colour that labels stand on inside a profile's fill.
#pragma once

#include <cstdint>
#include <vector>

#include <QRect>

namespace qex::view {

// What a pixel of the picture is, to the tracing.
enum class PixelKind : std::uint8_t { Background, Area, Ink };

// kinds: per row of the picture (width x height, row by row). The patches of label boxes drawn
// over the fill: upright-sided runs of background with ink (the label's text) in them, the fill
// on both sides of each row and right below them, as high as a line of text at least. Where the
// line runs through the patch its upper rows open onto the sky; they are included up to the
// patch's own height. In the picture's rows as given.
std::vector<QRect> FindLabelPatches(const std::vector<PixelKind>& kinds, int width, int height);

} // namespace qex::view
