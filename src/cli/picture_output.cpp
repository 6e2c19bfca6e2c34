/*
 * Turns a failed extension lookup into an Error that quotes the name, so a caller gets a usable
 * type or an exception.
 */
#include "cli/picture_output.h"

#include <optional>

#include <QFile>

#include "model/extended.h"

namespace qex::cli {

view::PictureType OutputPictureType(const std::string& out) {
    const std::optional<view::PictureType> type = view::PictureTypeOf(QFile::decodeName(out.c_str()));
    if (!type) throw Error("Cannot write " + out + ": the name ends in neither .png nor .svg");
    return *type;
}

} // namespace qex::cli
