// Reading, converting and stretch-drawing the overlay picture.
#include "view/overlay_picture.h"

#include <algorithm>
#include <utility>

#include <QImageReader>
#include <QPainter>

#include "model/number_text.h"
#include "view/chart_view.h"

namespace qex::view {

QImage LoadOverlayPicture(const QString& path) {
    auto fail = [&path](const QString& reason) -> QImage {
        throw Error(("Cannot read the picture '" + path + "': " + reason).toStdString());
    };
    QImageReader reader(path);
    // The bytes decide the format, not the file name's ending, so a JPEG named .bmp still loads
    // and the check below sees what the file really holds.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // Only formats that every build of the program reads, so a picture loads everywhere or nowhere.
    if (format != "bmp" && format != "png" && format != "jpeg")
        return fail(QStringLiteral("not a BMP, PNG or JPEG picture"));
    QImage picture = reader.read();
    if (picture.isNull()) return fail(reader.errorString());
    return picture;
}

// Separate statements fix the order of conversion: when yOffset and cutX are both malformed, the
// error raised is yOffset's. The cuts must be whole numbers, while the stretch factors may have
// fractions.
OverlayFields ReadOverlayFields(const OverlaySettings& s) {
    OverlayFields f;
    f.yOffset = StrToInt(s.yOffset.toStdString());
    f.cutX = StrToInt(s.cutX.toStdString());
    f.cutY = StrToInt(s.cutY.toStdString());
    f.stretchX = StrToFloat(s.stretchX.toStdString());
    f.stretchY = StrToFloat(s.stretchY.toStdString());
    return f;
}

void StretchDraw(QPainter& painter, const QImage& picture, PixelRect r) {
    // An empty width or height has to leave here, since the scales below divide by the spans.
    if (r.left == r.right || r.top == r.bottom || picture.isNull()) return;
    const bool mirrorX = r.right < r.left, mirrorY = r.bottom < r.top;
    if (mirrorX) std::swap(r.left, r.right);
    if (mirrorY) std::swap(r.top, r.bottom);
    // The corners are now in order, so the reversal survives only as mirrored pixels and both
    // spans are positive.
    const QImage source = (mirrorX || mirrorY) ? picture.mirrored(mirrorX, mirrorY) : picture;
    const std::int64_t left = std::max<std::int64_t>(r.left, 0), top = std::max<std::int64_t>(r.top, 0);
    const std::int64_t right = std::min<std::int64_t>(r.right, painter.device()->width());
    const std::int64_t bottom = std::min<std::int64_t>(r.bottom, painter.device()->height());
    if (left >= right || top >= bottom) return;
    const long double spanX = static_cast<long double>(r.right) - r.left;
    const long double spanY = static_cast<long double>(r.bottom) - r.top;
    // Picture pixels per chart pixel, taken from the whole rectangle so that clipping does not
    // change the stretch. A picture 200 wide laid from -100 to 300 on a chart 300 wide has scale
    // 0.5: the target is columns 0 to 300, and the source starts at 50 and is 150 wide.
    const long double scaleX = source.width() / spanX, scaleY = source.height() / spanY;
    const QRectF target(static_cast<qreal>(left), static_cast<qreal>(top), static_cast<qreal>(right - left),
                        static_cast<qreal>(bottom - top));
    const QRectF from(static_cast<qreal>((left - static_cast<long double>(r.left)) * scaleX),
                      static_cast<qreal>((top - static_cast<long double>(r.top)) * scaleY),
                      static_cast<qreal>((right - left) * scaleX), static_cast<qreal>((bottom - top) * scaleY));
    painter.drawImage(target, source, from);
}

} // namespace qex::view
