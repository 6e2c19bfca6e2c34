/*
 * Checks how the chart is coloured by gradient and how it is exported as PNG and SVG, by comparing
 * pixels at fixed positions of a 1063 x 400 drawing. The tests that need a whole chart build the
 * same fixture, change its view or profile, redraw, and only then read the image or encode it.
 * Exports are decoded or rendered back into an image, so they can be held against the window's own
 * pixels or the same expected colours. The coordinates rest on that size and on the example
 * profile, so changing either moves every expected pixel.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "profile_fixtures.h"
#include "view/chart_export.h"
#include "view/chart_view.h"
#include "view/race_book.h"

namespace qex::view {
namespace {

using analysis::GradientClass;
using test::ExampleProfile;

const QRgb kWhite = qRgb(255, 255, 255);
// Stands for three things below: the area's fill without slope colours, the outline, and the fill
// of a level section (0 %).
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kBlueGrey = GradientColour(GradientClass::Descent);
const QRgb kOrange = GradientColour(GradientClass::Hard);

// The alpha byte is forced to opaque, because qRgb yields opaque values and a pixel's stored alpha
// must not decide the comparison.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

struct Pixel {
    int x, y;
    QRgb colour;
};

void ExpectPixels(const QImage& image, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(At(image, p.x, p.y), p.colour)
            << "at (" << p.x << "," << p.y << ") " << std::hex << At(image, p.x, p.y);
}

// The example chart (cursor at 440, checkpoints shown) with slope colours on.
struct SlopeChart {
    // The setters come before Resize, which makes the first drawing: tests read Image1 straight
    // after construction, so cursor and slope colours must already be set by then.
    SlopeChart() : profile(ExampleProfile()), messages(test::GermanMessages()) {
        view.SetCursorX(440);
        view.SetViewReady();
        view.SetSlopeColours(true);
        view.Resize(profile, messages, 1063, 400, true);
    }
    // Draws from the fixture's own profile, so a test that edits or reparses that member sees the
    // change after the next call.
    void Redraw() { view.DrawProfile(profile, messages, true, false); }
    Profile profile;
    MessageTable messages;
    ChartView view;
};

// Each section's area by its gradient (-8, 6, -7, 0, 7 | -8, 8, -9, 0 %), the outline, the
// checkpoints and the cursor as designed.
TEST(SlopeColours, FillEachSectionByItsGradient) {
    SlopeChart chart;
    ExpectPixels(chart.view.Image1(), {
                                          {80, 300, kBlueGrey},
                                          {130, 300, kOrange},
                                          {180, 300, kBlueGrey},
                                          {300, 350, kGreen},
                                          {420, 350, kOrange},
                                          {460, 350, kBlueGrey},
                                          {500, 350, kOrange},
                                          {550, 350, kBlueGrey},
                                          {580, 350, kGreen},
                                          {110, 280, kGreen},
                                          {50, 375, kGreen},
                                          {300, 330, kGreen}, // outline
                                          {300, 200, kWhite},
                                          {600, 300, kWhite}, // outside
                                          {455, 100, qRgb(0, 255, 0)},
                                          {440, 374, qRgb(128, 0, 0)}, // route line, cursor
                                          {440, 200, qRgb(128, 0, 0)}, // cursor over the climb's label
                                      });
    // The three rising sections (6, 7 and 8 %) each make a climb. The assertion stops the test
    // here on a wrong count, before index 1, the 7 % one, is read.
    ASSERT_EQ(chart.view.Climbs().size(), 3u);
    EXPECT_EQ(ClimbCaption(chart.view.Climbs()[1]), "HC  15.0 km  7.0 %");
}

// A redraw of the same profile (a drag) reuses the colours; a changed section gets its own.
TEST(SlopeColours, FollowEveryChangeOfTheProfile) {
    SlopeChart chart;
    chart.Redraw();
    ExpectPixels(chart.view.Image1(), {{130, 300, kOrange}});
    std::string document = kDefaultDocument;
    // The 9 characters replaced are the whole attribute with both quotes, so a value that merely
    // starts with 6 would not match. If the text were absent, replace would throw instead of
    // leaving the profile unchanged.
    document.replace(document.find("slope=\"6\""), 9, "slope=\"-6\""); // the first climb goes down
    ParseProfile(chart.profile, document);
    chart.Redraw();
    // Only "not orange" is asked: the line now falls here as well, so the pixel need not lie
    // inside the area any more.
    EXPECT_NE(At(chart.view.Image1(), 130, 300), kOrange);
    EXPECT_EQ(chart.view.Climbs().size(), 2u);
    // Going back to the first document must bring back both colours and climbs, so nothing from
    // the altered profile may linger.
    ParseProfile(chart.profile, kDefaultDocument);
    chart.Redraw();
    ExpectPixels(chart.view.Image1(), {{130, 300, kOrange}});
    EXPECT_EQ(chart.view.Climbs().size(), 3u);
}

TEST(SlopeColours, LegendShowsEveryClassInTheTopRightCorner) {
    SlopeChart chart;
    // 863 = 1063 - 200, so the copy ends flush with the right edge.
    const QImage corner = chart.view.Image1().copy(863, 0, 200, 140);
    for (int c = 0; c < analysis::kGradientClasses; ++c) {
        const QRgb colour = GradientColour(static_cast<GradientClass>(c));
        int count = 0;
        for (int y = 0; y < corner.height(); ++y)
            for (int x = 0; x < corner.width(); ++x) count += At(corner, x, y) == colour;
        // A threshold well above zero, so that a few stray pixels of the colour do not pass for a
        // legend entry.
        EXPECT_GT(count, 50) << "class " << c;
    }
}

TEST(SlopeColours, OffAgainIsTheDesignedLook) {
    SlopeChart chart;
    chart.view.SetSlopeColours(false);
    chart.Redraw();
    // A view that never had slope colours, with the same cursor and size, is the reference; the
    // whole image must match, so any trace left by switching off fails.
    ChartView designed;
    designed.SetCursorX(440);
    designed.SetViewReady();
    designed.Resize(ExampleProfile(), test::GermanMessages(), 1063, 400, true);
    EXPECT_TRUE(chart.view.Image1() == designed.Image1());
    EXPECT_TRUE(chart.view.Climbs().empty());
}

TEST(SlopeColours, ColumnsTakeTheSectionUnderTheirCentre) {
    // 10 km at 10 % (x = 50 ... 80), 0.2 km at 15 % (80 ... 80.6, over the centre of column
    // 80 only), 4.8 km falling (80.6 ... 95)
    const std::vector<analysis::ProfilePoint> line{{0, 0}, {10, 1000}, {10.2, 1030}, {15, 30}};
    std::vector<QRgb> columns;
    FillColumnColours(line, analysis::ChartDesign{400}.Plot(), 120, columns);
    ASSERT_EQ(columns.size(), 120u);
    const QRgb steep = GradientColour(GradientClass::Steep), verySteep = GradientColour(GradientClass::VerySteep);
    // Columns are judged at x + 0.5, with x = 50 + 3 per km. Column 79 has its centre at 79.5,
    // still in the first section; 80.5 lies before 80.6 and takes the short one; 81.5 is in the
    // descent. Columns 49 and 95 have their centres outside 50 ... 95 and keep the plain green.
    const std::pair<int, QRgb> cases[] = {{49, kGreen},    {50, steep},     {79, steep}, {80, verySteep},
                                          {81, kBlueGrey}, {94, kBlueGrey}, {95, kGreen}};
    for (const auto& [column, colour] : cases) EXPECT_EQ(columns[static_cast<std::size_t>(column)], colour) << column;
}

TEST(Export, PictureTypeByExtension) {
    // Case does not matter, only the last suffix counts (a.svg.png is a PNG), and a bare name
    // without a dot has no type.
    const std::pair<const char*, std::optional<PictureType>> cases[] = {
        {"chart.png", PictureType::Png}, {"C.SVG", PictureType::Svg}, {"a.svg.png", PictureType::Png},
        {"chart.bmp", std::nullopt},     {"png", std::nullopt},       {"chart.svgz", std::nullopt},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(PictureTypeOf(QString::fromUtf8(path)), type) << path;
}

TEST(Export, PngIsTheWindowsChartWithTheTitle) {
    SlopeChart chart;
    chart.view.SetTitle(QStringLiteral("Stage 7"));
    chart.Redraw();
    const QImage png = QImage::fromData(EncodeChart(chart.view, PictureType::Png), "PNG");
    ASSERT_EQ(png.size(), chart.view.Image1().size());
    EXPECT_FALSE(png.convertToFormat(QImage::Format_RGB32) == chart.view.Image1()); // the title
    // The title may touch only the top 40 rows; the remaining 360 must equal the window's. Both
    // sides need one format, since QImage equality compares that too and the PNG decoder may
    // choose another.
    EXPECT_TRUE(png.copy(0, 40, 1063, 360).convertToFormat(QImage::Format_RGB32) ==
                chart.view.Image1().copy(0, 40, 1063, 360));
    // without slope colours there is no title: the window's pixels exactly
    chart.view.SetSlopeColours(false);
    chart.Redraw();
    const QImage plain = QImage::fromData(EncodeChart(chart.view, PictureType::Png), "PNG");
    EXPECT_TRUE(plain.convertToFormat(QImage::Format_RGB32) == chart.view.Image1());
}

// What an SVG reader sees: the root's size in pixels and the title.
struct SvgHead {
    QString width, height, viewBox, title;
};

SvgHead ReadSvg(const QByteArray& svg) {
    SvgHead head;
    QXmlStreamReader xml(svg);
    // Malformed XML also ends this loop, as atEnd is true after an error; hence the error check
    // behind it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("svg")) {
            head.width = xml.attributes().value("width").toString();
            head.height = xml.attributes().value("height").toString();
            head.viewBox = xml.attributes().value("viewBox").toString();
        } else if (xml.name() == QLatin1String("title")) {
            head.title = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return head;
}

QImage RenderSvg(const QByteArray& svg, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // Black shows wherever the SVG paints nothing, so the white pixels expected later prove that
    // it draws its own ground.
    image.fill(Qt::black);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

TEST(Export, SvgIsValidXmlSizedInPixelsAndDrawsTheChart) {
    SlopeChart chart;
    // The markup characters must survive escaping, while the control character, which XML 1.0
    // forbids, must be dropped.
    chart.view.SetTitle(QStringLiteral("Col & <Test>\x01"));
    chart.Redraw();
    const QByteArray svg = EncodeChart(chart.view, PictureType::Svg);
    const SvgHead head = ReadSvg(svg);
    EXPECT_EQ(head.width, "1063px");
    EXPECT_EQ(head.height, "400px");
    EXPECT_EQ(head.viewBox, "0 0 1063 400");
    EXPECT_EQ(head.title, "Col & <Test>");
    ExpectPixels(RenderSvg(svg, {1063, 400}), {
                                                  {80, 300, kBlueGrey},
                                                  {130, 300, kOrange},
                                                  {300, 350, kGreen},
                                                  {300, 200, kWhite},
                                                  {600, 300, kWhite},
                                                  {455, 100, qRgb(0, 255, 0)},
                                                  {440, 374, qRgb(128, 0, 0)},
                                              });

    chart.view.SetSlopeColours(false);
    chart.Redraw();
    const QByteArray designed = EncodeChart(chart.view, PictureType::Svg);
    // The view's title is still set, but without slope colours the export carries the standard
    // one.
    EXPECT_EQ(ReadSvg(designed).title, "Qex-Profiler chart");
    ExpectPixels(RenderSvg(designed, {1063, 400}), {{80, 300, kGreen}, {130, 300, kGreen}, {300, 200, kWhite}});
}

} // namespace
} // namespace qex::view
