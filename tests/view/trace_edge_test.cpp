#include <gtest/gtest.h>

#include <functional>
#include <random>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "model/extended.h"
#include "profile_fixtures.h"
#include "trace_pictures.h"
#include "view/chart_view.h"
#include "view/trace_edge.h"
#include "view/trace_edge_patches.h"

namespace qex::view {
namespace {

using test::TraceData;

// At this size km 0 is column 50 with 3 columns per km, and altitude 0 is row 320 with 10 m per
// row. The numbers worked out in the tests below rest on that.
const QSize kChart(1063, 400);
// The error tests compare whole German texts, so the table must hold the built-in defaults.
const MessageTable kMessages = test::GermanMessages();

// Every pixel names itself: red and green its column, blue its row (mod 256).
QImage IndexPicture(int width, int height) {
    // Column 700 becomes red 188, green 2, since 188 + 2 x 256 = 700. White would need column
    // 65535, so in these pictures it never occurs and can stand for bare ground; black occurs only
    // at the top left pixel.
    QImage p(width, height, QImage::Format_RGB32);
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u) p.setPixel(u, v, qRgb(u % 256, u / 256, v % 256));
    return p;
}

struct Placement {
    const char* name;
    int width, height;
    // Kept as text because the view's overlay settings take strings, while the map takes numbers;
    // converting these same strings below gives both sides one source.
    const char *cutX, *cutY, *stretchX, *stretchY, *yOffset;
};

// The background build is the reference: wherever it shows the picture, the map must name the
// very pixel it shows, and where it shows none, no pixel.
TEST(MapOverlayPixels, NamesThePixelsTheBackgroundShows) {
    const Placement placements[] = {
        {"natural size", 200, 100, "0", "0", "1", "1", "0"},
        {"stretched, cut and raised", 200, 100, "10", "0", "2", "1", "50"},
        {"cut y stretches", 200, 100, "0", "20", "1", "1", "0"},
        {"odd factors", 701, 233, "37", "5", "0.731", "1.377", "13"},
        {"shrunk large picture", 4000, 250, "120", "0", "0.2503", "0.9", "0"},
        {"mirrored", 300, 120, "200", "0", "-1.5", "-0.8", "40"},
    };
    QTemporaryDir dir;
    for (const Placement& pl : placements) {
        SCOPED_TRACE(pl.name);
        const QString path = dir.filePath(QStringLiteral("index.png"));
        // PNG is lossless, which the test depends on: a colour changed by one step would name
        // another pixel.
        ASSERT_TRUE(IndexPicture(pl.width, pl.height).save(path));
        ChartView view;
        view.Overlay() = {true, path, pl.cutX, pl.cutY, pl.stretchX, pl.stretchY, pl.yOffset};
        view.Resize(Profile(), MessageTable(), kChart.width(), kChart.height(), false);
        const QImage& shown = view.ChartBackground();

        // The order differs from the view's settings above: here the vertical offset comes first,
        // there it comes last.
        OverlayFields fields{std::stoi(pl.yOffset), std::stoi(pl.cutX), std::stoi(pl.cutY), std::stold(pl.stretchX),
                             std::stold(pl.stretchY)};
        const PixelRect rect = OverlayRectangle(pl.width, pl.height, kChart.height(), fields);
        // A negative entry in columns or rows means that no picture pixel lies there; a chart
        // pixel is covered only if both its entries are 0 or more.
        const OverlayPixelMap map = MapOverlayPixels(QSize(pl.width, pl.height), rect, kChart);
        int compared = 0;
        for (int y : {30, 95, 150, 233, 270, 303, 355, 399}) {
            // Grid rows are 381, 361, 341 and so on upwards. None of the rows listed above is one,
            // but a row added to the list might be.
            if ((kChart.height() - 19 - y) % 20 == 0) continue; // grid row
            for (int x = 0; x < kChart.width(); ++x) {
                // Grid columns start at 79 and repeat every 30 columns, which is 10 km; their
                // colour would be misread as a picture index.
                if (x >= 79 && (x - 79) % 30 == 0) continue; // grid column
                const QRgb c = shown.pixel(x, y);
                const bool mapped =
                    map.columns[static_cast<std::size_t>(x)] >= 0 && map.rows[static_cast<std::size_t>(y)] >= 0;
                // Black proves nothing either way, as it may be a label or the picture's first
                // pixel. White is bare ground, so there the map must name no pixel; this is
                // checked only from column 60 on and above row 340.
                if (c == qRgb(255, 255, 255) || c == qRgb(0, 0, 0)) {
                    if (x >= 60 && y < 340) {
                        EXPECT_FALSE(mapped && c == qRgb(255, 255, 255)) << x << "," << y;
                    }
                    continue; // white ground or a label
                }
                // Any other colour can only come from the picture, so from here on the map must
                // name exactly the pixel encoded in it.
                ASSERT_TRUE(mapped) << x << "," << y;
                ASSERT_EQ(map.columns[static_cast<std::size_t>(x)], qRed(c) + 256 * qGreen(c)) << x << "," << y;
                ASSERT_EQ(map.rows[static_cast<std::size_t>(y)] % 256, qBlue(c)) << x << "," << y;
                ++compared;
            }
        }
        // Guards against a placement where nearly every pixel was skipped and the loop passed
        // without comparing anything.
        EXPECT_GT(compared, 100);
    }
}

OverlayFields Fields(int cutX, int cutY, double stretchX, double stretchY, int yOffset) {
    // Reorders the arguments: callers give cuts, stretches, then offset, but the struct begins
    // with the offset.
    return {yOffset, cutX, cutY, stretchX, stretchY};
}

QImage Load(const std::string& file) {
    QImage image(QString::fromStdString(TraceData(file)));
    // Only records the failure; the null image is still returned, so the tracing that follows runs
    // on an empty picture.
    EXPECT_FALSE(image.isNull()) << file;
    return image;
}

test::Polyline Traced(const std::vector<TracePoint>& points) {
    test::Polyline line;
    for (const TracePoint& p : points) line.push_back({p.distance, p.altitude});
    return line;
}

// The raw edge, before it is cut into sections, already keeps to the stage.
TEST(TraceOverlayEdge, FollowsTheKnownStages) {
    for (const test::TracePicture& p : test::kTracePictures) {
        SCOPED_TRACE(p.picture);
        const TracedEdge edge =
            TraceOverlayEdge(Load(p.picture), test::PlacementFields(p), kChart, std::nullopt, kMessages);
        const test::Polyline traced = Traced(EdgeProfile(edge, kChart.height()));
        const test::Deviation d = test::Compare(traced, test::StageCorners(p.stage));
        std::printf("%-20s mean %5.2f m  worst %5.1f m  length %+5.2f km\n", p.picture.c_str(), d.mean, d.worst,
                    d.length);
        EXPECT_LE(d.mean, 10);
        EXPECT_LE(d.worst, 40);
        // Compare measures the error only where both lines overlap, so a trace that stops early
        // could still score well. The length and the starting km close that gap; 1 km is 3 chart
        // columns.
        EXPECT_LE(std::fabs(d.length), 1);
        EXPECT_LE(std::fabs(traced.front().distance), 1);
    }
}

TEST(TraceOverlayEdge, PickedColourAndDominantColourAgree) {
    const test::TracePicture p{"finish", "finish.style.jpg"};
    const QImage picture = Load(p.picture);
    const OverlayFields fields = test::PlacementFields(p);
    // A click into the area, well below its top and off the grid, at km 105.
    const QRgb picked = PickOverlayColour(picture, fields, kChart, QPoint(365, 300), kMessages);
    const TracedEdge byPick = TraceOverlayEdge(picture, fields, kChart, picked, kMessages);
    const TracedEdge byColour = TraceOverlayEdge(picture, fields, kChart, std::nullopt, kMessages);
    // Sum of the differences over the three channels; the slack is for JPEG, which shifts colours
    // slightly.
    EXPECT_LE(std::abs(qRed(picked) - 0x4a) + std::abs(qGreen(picked) - 0x78) + std::abs(qBlue(picked) - 0xc8), 30);
    // First column and size must agree before the loop, or equal indexes would mean different
    // chart columns.
    ASSERT_EQ(byPick.firstColumn, byColour.firstColumn);
    ASSERT_EQ(byPick.top.size(), byColour.top.size());
    // One row of difference is 10 m of altitude.
    for (std::size_t i = 0; i < byPick.top.size(); ++i) EXPECT_NEAR(byPick.top[i], byColour.top[i], 1) << i;
}

// Columns whose edge is hidden (here under upright lines in the area's own colour's way) are
// filled in along the straight line between their neighbours.
TEST(TraceOverlayEdge, FillsGapsAndSpansFirstToLastColumnWithProfile) {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is traced.
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 120, 200, 180), QColor(200, 40, 40)); // a plateau from x 100 to 299
        painter.fillRect(QRect(150, 0, 3, 300), QColor(40, 40, 200));     // upright lines across it
        painter.fillRect(QRect(220, 0, 1, 300), Qt::black);
    }
    // Unshifted and unstretched, the 300 rows end at the chart's bottom, so the picture's corner
    // lies at (50, 100): column 100 goes to 150 and row 120 to 220.
    const TracedEdge edge = TraceOverlayEdge(picture, Fields(0, 0, 1, 1, 0), kChart, std::nullopt, kMessages);
    // White covers more of the picture than red does, so the profile's colour is not simply the
    // most frequent one.
    EXPECT_EQ(edge.profileColour, qRgb(200, 40, 40));
    EXPECT_EQ(edge.backgroundColour, qRgb(255, 255, 255));
    EXPECT_EQ(edge.firstColumn, 150); // picture column 100
    ASSERT_EQ(edge.top.size(), 200u); // up to chart column 349
    for (std::size_t i = 0; i < edge.top.size(); ++i) {
        EXPECT_DOUBLE_EQ(edge.top[i], 220) << i; // chart row of picture row 120
        // Index 0 is picture column 100, so the upright lines at 150 to 152 and at 220 hide
        // indexes 50 to 52 and 120. Those are marked as not found, yet still carry the filled-in
        // row 220.
        EXPECT_EQ(edge.found[i], !(i >= 50 && i < 53) && i != 120) << i;
    }
    const std::vector<TracePoint> points = EdgeProfile(edge, kChart.height());
    EXPECT_DOUBLE_EQ(points.front().distance, 100.0 / 3);
    // The last point is the last column itself, (349 - 50) / 3, not the right-hand border of the
    // area at 100 km.
    EXPECT_DOUBLE_EQ(points.back().distance, 299.0 / 3);
    EXPECT_DOUBLE_EQ(points.front().altitude, 1000); // (400 - 80 - 220) x 10
}

// A scale label on a patch of the background's colour hides the line where it runs under it: the
// top found there is the patch's foot, unless the patch is masked; then the columns are bridged
// along the line, or at its end continued along its course. The mask is in the picture's rows as
// stored, for an upside-down one too.
TEST(TraceOverlayEdge, BridgesTheLineUnderAMaskedLabelPatch) {
    QImage clean(400, 300, QImage::Format_RGB32);
    clean.fill(Qt::white);
    {
        QPainter painter(&clean);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 40, 40));
        // The top runs from row 150 at column 100 to row 100 at column 300: a row up in four columns.
        painter.drawPolygon(QPolygon({QPoint(100, 300), QPoint(100, 150), QPoint(300, 100), QPoint(300, 300)}));
    }
    QImage upright = clean;
    {
        QPainter painter(&upright);
        for (const QRect& patch : {QRect(180, 110, 50, 28), QRect(270, 96, 40, 24)}) { // over the line
            painter.fillRect(patch, Qt::white);
            painter.fillRect(patch.adjusted(6, 8, -6, -8), QColor(60, 60, 60)); // its label's ink
        }
    }
    const std::vector<QRect> masked{QRect(179, 109, 52, 30), QRect(269, 95, 42, 26)};
    const auto deepest = [](const TracedEdge& edge) {
        double off = 0;
        for (std::size_t i = 0; i < edge.top.size(); ++i) // chart row = picture row + 100
            off = std::max(off, std::fabs(edge.top[i] - 100 - (150 - (edge.x[i] - 150) / 4)));
        return off;
    };
    const OverlayFields fields = Fields(0, 0, 1, 1, 0);
    EXPECT_GT(deepest(TraceOverlayEdge(upright, fields, kChart, std::nullopt, kMessages)), 5);
    const TracedEdge fromClean = TraceOverlayEdge(clean, fields, kChart, std::nullopt, kMessages);
    const TracedEdge fromUpright = TraceOverlayEdge(upright, fields, kChart, std::nullopt, kMessages, masked);
    EXPECT_LE(deepest(fromUpright), 1.5) << "the hard edge's steps bridged; clean " << deepest(fromClean);
    EXPECT_EQ(fromUpright.top.size(), fromClean.top.size());
    EXPECT_NEAR(fromUpright.end, fromClean.end, 0.5);

    const QImage turned = upright.mirrored(false, true);
    std::vector<QRect> turnedMasks;
    for (const QRect& r : masked) turnedMasks.push_back(QRect(r.left(), 300 - 1 - r.bottom(), r.width(), r.height()));
    const TracedEdge fromTurned =
        TraceOverlayEdge(turned, Fields(0, 0, 1, -1, 300), kChart, std::nullopt, kMessages, turnedMasks);
    ASSERT_EQ(fromTurned.top.size(), fromUpright.top.size());
    EXPECT_EQ(fromTurned.found, fromUpright.found);
}

// Drawn in three colours: white the background, red the area, black ink.
std::vector<QRect> Patches(const std::function<void(QPainter&)>& draw) {
    QImage picture(200, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        draw(painter);
    }
    std::vector<PixelKind> kinds;
    for (int v = 0; v < picture.height(); ++v)
        for (int u = 0; u < picture.width(); ++u) {
            const QRgb c = picture.pixel(u, v);
            kinds.push_back(c == qRgb(255, 255, 255) ? PixelKind::Background
                            : c == qRgb(200, 0, 0)   ? PixelKind::Area
                                                     : PixelKind::Ink);
        }
    return FindLabelPatches(kinds, picture.width(), picture.height());
}

// A label's patch stands upright in the fill and holds text; a hole without text, a valley
// (its sides lean) are sky.
TEST(FindLabelPatches, TellsALabelsPatchFromSky) {
    const QColor area(200, 0, 0);
    const auto label = [](QPainter& p, QRect patch) {
        p.fillRect(patch, Qt::white);
        for (int x = patch.left() + 4; x + 2 <= patch.right() - 3; x += 6) // strokes of its text
            p.fillRect(QRect(x, patch.top() + 4, 2, patch.height() - 8), Qt::black);
    };
    EXPECT_EQ(Patches([&](QPainter& p) {
                  p.fillRect(QRect(0, 40, 200, 80), area);
                  label(p, QRect(20, 60, 40, 16));
              }),
              std::vector<QRect>({QRect(20, 60, 40, 16)}));
    // The line runs through it: its upper rows open onto the sky, taken as high again as the
    // ten rows in the fill (rows 56 to 75).
    EXPECT_EQ(Patches([&](QPainter& p) {
                  p.fillRect(QRect(0, 66, 200, 54), area);
                  label(p, QRect(20, 60, 40, 16));
              }),
              std::vector<QRect>({QRect(20, 56, 40, 20)}));
    EXPECT_TRUE(Patches([&](QPainter& p) {
                    p.fillRect(QRect(0, 40, 200, 80), area);
                    p.fillRect(QRect(20, 60, 40, 16), Qt::white);
                }).empty());
    EXPECT_TRUE(Patches([&](QPainter& p) {
                    p.setBrush(area);
                    // Its sides lean a pixel in about four rows, too little to tell row by row.
                    p.drawPolygon(QPolygon({QPoint(0, 119), QPoint(0, 60), QPoint(75, 60), QPoint(79, 76),
                                            QPoint(117, 76), QPoint(121, 60), QPoint(199, 60), QPoint(199, 119)}));
                    p.fillRect(QRect(100, 0, 1, 120), Qt::black); // a grid line through the valley
                }).empty());
}

QImage Noise(int width, int height) {
    QImage p(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same picture on every run and platform, as the standard prescribes
    // this generator's sequence.
    std::mt19937 random(14);
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u) p.setPixel(u, v, random() | 0xff000000u);
    return p;
}

TEST(TraceOverlayEdge, BadInputNamesTheReason) {
    QImage plain(300, 200, QImage::Format_RGB32);
    plain.fill(QColor(230, 230, 210));
    const QImage profile = Load("default.render.png");
    struct Row {
        const char* name;
        QImage picture;
        OverlayFields fields;
        std::optional<QRgb> colour;
        const char* message;
    };
    // The out-of-chart rows follow from the placement: an offset of 400 puts the picture's bottom
    // edge at row 0, and a cut of -1100 puts its left edge at column 1150, beyond the 1063 there
    // are. A null picture must give the ordinary message for a missing profile.
    const Row rows[] = {
        {"one colour", plain, Fields(0, 0, 1, 1, 0), std::nullopt, "Im Overlay-Bild ist kein Profil zu finden"},
        {"noise", Noise(300, 200), Fields(0, 0, 1, 1, 0), std::nullopt, "Im Overlay-Bild ist kein Profil zu finden"},
        {"noise, colour picked", Noise(300, 200), Fields(0, 0, 1, 1, 0), qRgb(0, 128, 0),
         "Im Overlay-Bild ist kein Profil zu finden"},
        {"background picked", profile, Fields(50, 0, 1, 1, 0), qRgb(250, 250, 250),
         "Die Farbe des Profils hebt sich nicht vom Hintergrund des Overlay-Bilds ab"},
        {"left of the plot", profile, Fields(1100, 0, 1, 1, 0), std::nullopt,
         "Das Overlay-Bild liegt außerhalb des Diagramms"},
        {"above the chart", profile, Fields(50, 0, 1, 1, 400), std::nullopt,
         "Das Overlay-Bild liegt außerhalb des Diagramms"},
        {"right of the chart", profile, Fields(-1100, 0, 1, 1, 0), std::nullopt,
         "Das Overlay-Bild liegt außerhalb des Diagramms"},
        {"no picture", QImage(), Fields(0, 0, 1, 1, 0), std::nullopt, "Im Overlay-Bild ist kein Profil zu finden"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        try {
            TraceOverlayEdge(r.picture, r.fields, kChart, r.colour, kMessages);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
}

TEST(PickOverlayColour, ReadsThePixelUnderTheClickOrRefusesOutsideThePicture) {
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(10, 20, qRgb(1, 2, 3));
    // Picture drawn from (50 - 10, 400 - 50 - 50) = (40, 300) to (140, 350), natural size.
    const OverlayFields fields = Fields(10, 0, 1, 1, 50);
    // Click (50, 320) minus the corner (40, 300) is picture pixel (10, 20), the only one with this
    // colour.
    EXPECT_EQ(PickOverlayColour(picture, fields, kChart, QPoint(50, 320), kMessages), qRgb(1, 2, 3));
    // Left and top edges belong to the picture, right and bottom ones do not: column 40 is inside,
    // 140 is outside. The last two clicks miss the chart as well and must be refused, not used as
    // an index.
    for (QPoint miss :
         {QPoint(39, 320), QPoint(140, 320), QPoint(60, 299), QPoint(60, 350), QPoint(-1, 320), QPoint(60, 400)}) {
        // Packs the point into one number for the failure message: (39, 320) reads 39320.
        SCOPED_TRACE(miss.x() * 1000 + miss.y());
        try {
            PickOverlayColour(picture, fields, kChart, miss, kMessages);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Der gewählte Punkt liegt außerhalb des Overlay-Bilds");
        }
    }
}

} // namespace
} // namespace qex::view
