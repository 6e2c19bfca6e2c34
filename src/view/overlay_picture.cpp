// Reading, converting and stretch-drawing the overlay picture.
#include "view/overlay_picture.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "model/number_text.h"
#include "view/chart_view.h"

namespace qex::view {

namespace {

// The first warning of the JPEG decoder while a picture is read; a damaged or cut-off file
// decodes with warnings only, its missing part made up.
thread_local QString* jpegWarning = nullptr;
QtMessageHandler outerMessages = nullptr;

void NoteJpegWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (jpegWarning && type == QtWarningMsg && context.category &&
        std::string_view(context.category) == "qt.gui.imageio.jpeg") {
        if (jpegWarning->isEmpty()) *jpegWarning = message;
        return;
    }
    if (outerMessages) outerMessages(type, context, message);
}

class JpegWarnings {
public:
    JpegWarnings() {
        jpegWarning = &first_;
        outerMessages = qInstallMessageHandler(NoteJpegWarning);
    }
    ~JpegWarnings() {
        qInstallMessageHandler(outerMessages);
        jpegWarning = nullptr;
    }
    JpegWarnings(const JpegWarnings&) = delete;
    JpegWarnings& operator=(const JpegWarnings&) = delete;
    const QString& First() const { return first_; }

private:
    QString first_;
};

std::uint32_t Little(const QByteArray& bytes, int at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Qt's BMP reader gives a file that ends early as a whole picture, its missing rows made up.
// For the uncompressed forms the file's size tells: the rows start at the header's offset.
bool BmpCutShort(QIODevice& file) {
    const QByteArray header = file.peek(34);
    if (header.size() < 26) return false;
    const std::uint32_t offset = Little(header, 10, 4), headerSize = Little(header, 14, 4);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (headerSize == 12) { // the old OS/2 header
        width = static_cast<std::int16_t>(Little(header, 18, 2));
        height = static_cast<std::int16_t>(Little(header, 20, 2));
        bits = Little(header, 24, 2);
    } else if (header.size() >= 34) { // the compression field ends at byte 34
        width = static_cast<std::int32_t>(Little(header, 18, 4));
        height = static_cast<std::int32_t>(Little(header, 22, 4));
        bits = Little(header, 28, 2);
        compression = Little(header, 30, 4);
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6; // RGB, bit fields
    if (!uncompressed || bits == 0 || width <= 0) return false;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return file.size() < static_cast<std::int64_t>(offset) + rowBytes * (height < 0 ? -height : height);
}

} // namespace

QImage LoadOverlayPicture(const QString& path, const std::string& shownPath) {
    // The chart's redraws, picks and traces ask for the same picture again and again: it is
    // decoded anew only when the file is another or has changed since (a picture that fails to
    // read is asked of the file each time, and fails with its reason).
    struct Decoded {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QImage picture;
    };
    static Decoded last;
    const QFileInfo info(path);
    if (!last.picture.isNull() && last.path == path && last.size == info.size() && last.modified == info.lastModified())
        return last.picture;
    auto fail = [&](const QString& reason) -> QImage {
        throw Error("Cannot read the picture '" + (shownPath.empty() ? path.toStdString() : shownPath) +
                    "': " + reason.toStdString());
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // Only formats that every build of the program reads, so a picture loads everywhere or nowhere.
    if (format != "bmp" && format != "png" && format != "jpeg")
        return fail(QStringLiteral("not a BMP, PNG or JPEG picture"));
    if (format == "bmp" && BmpCutShort(file)) return fail(QStringLiteral("the file ends before the picture does"));
    const JpegWarnings warnings;
    QImage picture = reader.read();
    if (picture.isNull()) return fail(reader.errorString());
    if (!warnings.First().isEmpty()) return fail(warnings.First());
    last = {path, info.size(), info.lastModified(), picture};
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
