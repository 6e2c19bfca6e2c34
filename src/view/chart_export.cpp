/*
 * Encodes a drawn chart into PNG or SVG bytes held in memory. For PNG, EncodeChart copies the
 * chart's pixels and paints the heading into the copy; for SVG it passes a paint callback to
 * EncodeSvg, which replays it into a generator and then rewrites the size in the finished text.
 * Encoding failures surface as Error, not as an empty result.
 */
#include "view/chart_export.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "model/extended.h"
#include "view/chart_paint.h"
#include "view/race_book.h"

namespace qex::view {

std::optional<PictureType> PictureTypeOf(const QString& path) {
    // Only the end of the name counts: "a.png.svg" is Svg.
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return PictureType::Png;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return PictureType::Svg;
    return std::nullopt;
}

QByteArray EncodeChart(const ChartView& chart, PictureType type) {
    const QString heading = chart.SlopeColours() ? chart.Title() : QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (type == PictureType::Png) {
        // QImage shares its pixels until written to, so painting the heading detaches this copy
        // and leaves the chart's image as it was.
        QImage image = chart.Image1();
        if (!heading.isEmpty()) {
            QPainter painter(&image);
            PaintTitle(painter, ChartFont(), heading);
        }
        if (!image.save(&buffer, "PNG")) throw Error("Cannot encode the chart as PNG");
        return bytes;
    }
    // The generator writes the title as it stands; texts it escapes itself.
    return EncodeSvg(
        chart.Image1().size(), heading.isEmpty() ? QStringLiteral("Qex-Profiler chart") : heading.toHtmlEscaped(),
        [&](QPainter& painter) { chart.PaintVector(painter); }, "the chart");
}

QByteArray EncodeSvg(QSize size, const QString& title, const std::function<void(QPainter&)>& paint,
                     const std::string& what) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // The view box fixes the drawing's coordinates to pixels, so rewriting width and height below
    // does not disturb the shapes.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96); // one pixel of the picture is one CSS pixel
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) throw Error("Cannot encode " + what + " as SVG");
    paint(painter);
    // The generator completes its output when painting ends, so bytes may be read only from here
    // on.
    painter.end();
    // The generator gives the size in millimetres; the picture's size is in pixels.
    static const QRegularExpression sizeAttributes(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    // Offsets in this decoded text are used as byte offsets in bytes, which holds because the
    // header up to the match is ASCII. The title comes after it, so a character cut at byte 400
    // does no harm.
    const QString header = QString::fromUtf8(bytes.left(400));
    const QRegularExpressionMatch match = sizeAttributes.match(header);
    if (!match.hasMatch()) throw Error("Cannot encode " + what + " as SVG");
    const QString sized = QStringLiteral("<svg width=\"%1px\" height=\"%2px\"").arg(size.width()).arg(size.height());
    return bytes.replace(match.capturedStart(), match.capturedLength(), sized.toUtf8());
}

} // namespace qex::view
