/*
 * Kept rows lie packed in one buffer, width pixels apart, while the image's rows are bytesPerLine
 * apart, so both ways copy row by row. Restore needs an image of the size and format Save saw.
 */
#include "view/pixel_patch.h"

#include <cstring>

namespace qex::view {

void PixelPatch::Save(const QImage& image, const QRect& area) {
    area_ = area.intersected(image.rect());
    const auto width = static_cast<std::size_t>(area_.width());
    pixels_.resize(width * static_cast<std::size_t>(area_.height()));
    const uchar* const bits = image.constBits();
    for (int y = area_.top(), k = 0; y <= area_.bottom(); ++y, ++k)
        std::memcpy(pixels_.data() + static_cast<std::size_t>(k) * width,
                    bits + y * image.bytesPerLine() + area_.left() * qsizetype{sizeof(QRgb)}, width * sizeof(QRgb));
}

void PixelPatch::Restore(QImage& image) {
    // Returning before bits() spares a shared image a needless deep copy.
    if (area_.isEmpty()) return;
    const auto width = static_cast<std::size_t>(area_.width());
    uchar* const bits = image.bits();
    for (int y = area_.top(), k = 0; y <= area_.bottom(); ++y, ++k)
        std::memcpy(bits + y * image.bytesPerLine() + area_.left() * qsizetype{sizeof(QRgb)},
                    pixels_.data() + static_cast<std::size_t>(k) * width, width * sizeof(QRgb));
    // With the area emptied, a second Restore changes nothing.
    area_ = QRect();
}

} // namespace qex::view
