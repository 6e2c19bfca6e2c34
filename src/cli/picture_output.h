// The pictures that render and render-map write: their type by the name's extension.
#pragma once

#include <string>

#include "view/chart_export.h"

namespace qex::cli {

// The type that OUT's extension names; raises "Cannot write OUT: the name ends in neither .png
// nor .svg" for any other name.
view::PictureType OutputPictureType(const std::string& out);

} // namespace qex::cli
