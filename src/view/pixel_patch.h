// Pixels of a rectangle kept aside, to be put back after something was drawn over them.
#pragma once

#include <vector>

#include <QImage>
#include <QRect>

namespace qex::view {

class PixelPatch {
public:
    // Keeps the pixels of area within image (32-bit RGB); an area off the image keeps none.
    void Save(const QImage& image, const QRect& area);
    // Puts them back where they were taken, and keeps none afterwards.
    void Restore(QImage& image);
    // Where the kept pixels lie; empty when none are kept.
    const QRect& Area() const { return area_; }

private:
    QRect area_;
    std::vector<QRgb> pixels_;
};

} // namespace qex::view
