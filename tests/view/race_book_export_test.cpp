/*
 * Exports charts of several demanding stages and checks that the PNG and the SVG show the same
 * picture and that legend, title and climb labels keep clear of each other and of the fill. A
 * Chart parses a stage and draws it once; Png() and Svg() encode that view and turn the result
 * back into RGB32 images, which are compared pixel by pixel. Text is left out of that comparison
 * through the areas the view itself reports, so these must belong to the latest redraw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QPainter>
#include <QSvgRenderer>

#include "model/profile_parser.h"
#include "profile_fixtures.h"
#include "view/chart_export.h"
#include "view/chart_paint.h"
#include "view/chart_view.h"
#include "view/race_book.h"

namespace qex::view {
namespace {

// Stages whose labels and legend must find room: the default, one ending at its highest point,
// five climbs in 40 km, and one climbing to the chart's right edge; each under a long title.
struct Stage {
    const char* name;
    std::string document;
    bool fit;
};

// Builds a document from pairs of length in km and slope in percent. In "ending high", 200 m +
// 1200 - 300 + 1600 gives 2700 m at the end, above the earlier top of 1400 m.
std::string Sections(std::initializer_list<std::pair<int, int>> sections, int start) {
    std::string text = "<start altitude=\"" + std::to_string(start) + "\" />\n";
    for (const auto& [length, slope] : sections)
        text += "<section length=\"" + std::to_string(length) + "\" slope=\"" + std::to_string(slope) + "\" />\n";
    return text;
}

const Stage kStages[] = {
    {"default", kDefaultDocument, false},
    {"ending high", Sections({{60, 0}, {20, 6}, {10, -3}, {20, 8}}, 200), true},
    {"five climbs in 40 km",
     Sections({{5, 8}, {3, -9}, {5, 8}, {3, -9}, {5, 8}, {3, -9}, {5, 8}, {3, -9}, {5, 8}, {3, -9}, {30, 0}}, 300),
     true},
    {"a climb at the right edge", Sections({{100, 0}, {15, 7}}, 500), false},
};

// The settings come before Resize(), which draws with what is set by then. A setting changed later
// needs another DrawProfile() to show.
struct Chart {
    explicit Chart(const Stage& stage) : messages(test::GermanMessages()) {
        ParseProfile(profile, stage.document);
        view.SetCursorX(300);
        view.SetViewReady();
        view.SetSlopeColours(true);
        view.SetFitToStage(stage.fit);
        view.SetTitle(QStringLiteral("Stage 17: from the valley over three passes to the summit finish"));
        view.Resize(profile, messages, 1063, 400, true);
    }
    Profile profile;
    MessageTable messages;
    ChartView view;
};

// Decodes the encoded bytes instead of taking Image1(), so the encoder is tested too; both
// pictures end up in RGB32 and can be compared directly.
QImage Png(const ChartView& view) {
    return QImage::fromData(EncodeChart(view, PictureType::Png), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage Svg(const ChartView& view) {
    QImage image(view.Image1().size(), QImage::Format_RGB32);
    // Starts from black, so an area the SVG fails to paint stands out against the chart's white.
    image.fill(Qt::black);
    QSvgRenderer renderer(EncodeChart(view, PictureType::Svg));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    return image;
}

// Pixels that hold text: the axis labels' margin and band, the title, the climbs' labels and the legend.
bool HoldsText(const ChartView& view, int x, int y) {
    const int h = view.Image1().height();
    // Covers the margin left of distance 0 and the lowest 21 rows, from y = 379 on at a height of
    // 400.
    if (x < 50 || y >= h - 21) return true;
    // Grown by one pixel on each side, because anti-aliased text can tint the pixels next to its
    // box.
    if (TitleArea(ChartFont(), view.Title()).adjusted(-1, -1, 1, 1).contains(x, y)) return true;
    for (const QRect& area : view.Labels().areas)
        if (area.adjusted(-1, -1, 1, 1).contains(x, y)) return true;
    return false;
}

// An anti-aliased pixel lies between the colours around it in the other picture.
bool Blends(const QImage& reference, int x, int y, QRgb pixel) {
    // Starts with the range inside out, so the first neighbour sets both ends. At the image's edge
    // the clamping below repeats border pixels instead of reading outside.
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb p = reference.pixel(std::clamp(x + dx, 0, reference.width() - 1),
                                           std::clamp(y + dy, 0, reference.height() - 1));
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], c[k]);
                high[k] = std::max(high[k], c[k]);
            }
        }
    const int c[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    // Allows 8 steps of rounding per channel. Beside an edge between white and green (0, 128, 0),
    // red may be anything from 0 to 255; inside solid green it may reach 8 at most, so a white
    // pixel there fails.
    for (int k = 0; k < 3; ++k)
        if (c[k] < low[k] - 8 || c[k] > high[k] + 8) return false;
    return true;
}

TEST(RaceBookExport, PngAndSvgShowTheSameChart) {
    for (const Stage& stage : kStages) {
        Chart chart(stage);
        const QImage png = Png(chart.view), svg = Svg(chart.view);
        int different = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                if (!HoldsText(chart.view, x, y) && !Blends(png, x, y, svg.pixel(x, y))) ++different;
        // A few pixels of the aliased outline round otherwise than the renderer's anti-aliasing
        // (tens); a layer stacked otherwise changes thousands.
        EXPECT_LE(different, 40) << stage.name;
    }
}

TEST(RaceBookExport, LegendFrameIsUnbrokenAndNoLabelMeetsTheFillOrTheTitle) {
    for (const Stage& stage : kStages) {
        Chart chart(stage);
        const QImage png = Png(chart.view);
        const QRect title = TitleArea(ChartFont(), chart.view.Title());
        // An empty title area would intersect nothing and let the check below pass without
        // meaning.
        ASSERT_GT(title.width(), 300);
        for (const QRect& area : chart.view.Labels().areas) EXPECT_FALSE(area.intersects(title)) << stage.name;
        // The first area is the legend's frame. QRect's right() and bottom() are the last pixels
        // inside, hence the loops with <=; the corners count twice, which does no harm where 0 is
        // expected.
        const QRect frame = chart.view.Labels().areas.front();
        int broken = 0;
        for (int x = frame.left(); x <= frame.right(); ++x)
            broken += (png.pixel(x, frame.top()) != qRgb(0, 0, 0)) + (png.pixel(x, frame.bottom()) != qRgb(0, 0, 0));
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            broken += (png.pixel(frame.left(), y) != qRgb(0, 0, 0)) + (png.pixel(frame.right(), y) != qRgb(0, 0, 0));
        EXPECT_EQ(broken, 0) << stage.name;

        // the same chart in the designed green shows where the fill lies
        chart.view.SetSlopeColours(false);
        chart.view.DrawProfile(chart.profile, chart.messages, false);
        // Keeps the plain chart by value: QImage shares its data until one side is painted, so the
        // redraw below leaves this copy as it is.
        const QImage plain = chart.view.Image1();
        chart.view.SetSlopeColours(true);
        // Draws in slope colours again, so that Labels() describes the chart as exported and not
        // the plain one.
        chart.view.DrawProfile(chart.profile, chart.messages, true);
        for (const analysis::PlacedLabel& l : chart.view.Labels().layout.labels) {
            if (!l.form) continue;
            // Unlike the QRect areas, the box's bottom and right lie just outside it, hence <.
            for (int y = l.box.top; y < l.box.bottom; ++y)
                for (int x = l.box.left; x < l.box.right; ++x)
                    ASSERT_NE(plain.pixel(x, y), qRgb(0, 128, 0)) << stage.name << " at " << x << "," << y;
        }
    }
}

} // namespace
} // namespace qex::view
