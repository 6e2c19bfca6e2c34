/*
 * Draws known profiles into a ChartView and compares read-outs, single pixels and whole images
 * with values worked out by hand. Resize() sets the size, builds the background with its grid,
 * labels and optional overlay picture, then draws the profile over a copy of it; DrawProfile() and
 * DrawChartBackground() repeat one of these steps. Settings such as the cursor, the fit or the
 * overlay fields therefore have to be in place before the redraw that should show them. Unless a
 * test fits or zooms the chart, distance 0 lies at x = 50 and a kilometre takes 3 pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "model/extended.h"
#include "profile_fixtures.h"
#include "view/chart_grid.h"
#include "view/chart_view.h"

namespace qex::view {
namespace {

using test::ExampleProfile;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kMaroon = qRgb(128, 0, 0);

// A chart as the window has it once started, with the German read-outs.
struct ReadyView : ChartView {
    // Has to happen before the first Resize(): a view that is not ready hands back empty read-outs
    // and leaves its image white.
    ReadyView() { SetViewReady(); }
    // This and DrawProfile() below hide the base methods of the same name, so a test that needs
    // the tracking flag must call ChartView::DrawProfile() by its qualified name.
    ProfileReadouts Resize(const Profile& profile, int width, int height, bool showCheckpoints) {
        return ChartView::Resize(profile, messages, width, height, showCheckpoints);
    }
    ProfileReadouts DrawProfile(const Profile& profile, bool showCheckpoints) {
        return ChartView::DrawProfile(profile, messages, showCheckpoints);
    }
    MessageTable messages = test::GermanMessages();
};

// Forces alpha to 255, as qRgb() has it, so a comparison depends on the colour alone.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

struct Pixel {
    int x, y;
    QRgb colour;
};

// EXPECT instead of ASSERT lets one run report each wrong pixel of the list. std::hex comes after
// the coordinates, so these still print in decimal.
void ExpectPixels(const QImage& image, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(At(image, p.x, p.y), p.colour)
            << "at (" << p.x << "," << p.y << ") " << std::hex << At(image, p.x, p.y);
}

TEST(DrawProfile, ExampleChart) {
    Profile state = ExampleProfile();
    ReadyView view;
    // x = 350 stands for (350 - 50) / 3 = 100 km, the cursor distance expected below; the total of
    // 180 km ends at 50 + 3 * 180 = 590.
    view.SetCursorX(350);
    const ProfileReadouts r = view.Resize(state, 1063, 400, true);
    EXPECT_EQ(r.endAltitude, "End-Höhe:400");
    EXPECT_EQ(r.totalDistance, "Gesamte Distanz:180");
    EXPECT_EQ(r.cursorAltitude, "Aktuelle Höhe:-100");
    EXPECT_EQ(r.cursorDistance, "Aktuelle Distanz:100");
    EXPECT_FALSE(r.caretLine);
    // Nine sections have ten end points, so the count of 12 includes two more than the profile's
    // own vertices.
    EXPECT_EQ(view.ProfilePoints().count, 12);

    const QImage& image = view.Image1();
    ASSERT_EQ(image.size(), QSize(1063, 400));
    // The probes come in pairs on either side of an edge, so a shift by one pixel fails. The grid
    // column at 79 is the 10 km line, one pixel before 50 + 30 = 80.
    ExpectPixels(image,
                 {
                     {300, 350, kGreen}, {560, 300, kGreen},  {50, 375, kGreen},  // inside and on the outline
                     {300, 200, kWhite}, {300, 376, kWhite},  {600, 300, kWhite}, // above, below, right of it
                     {440, 225, kRed},   {440, 186, kRed},    {440, 185, kWhite}, // marker, its end point left out
                     {455, 0, kLime},    {455, 379, kLime},   {455, 380, kWhite},  {590, 100, kLime},
                     {350, 0, kMaroon},  {350, 350, kMaroon}, {350, 399, kMaroon}, // cursor over everything
                     {79, 100, kBlack},  {600, 361, kBlack},  {600, 362, kWhite},  // grid
                 });
}

TEST(DrawProfile, CheckpointsHidden) {
    Profile state = ExampleProfile();
    ReadyView view;
    view.Resize(state, 1063, 400, false);
    // The same places are lime or red when checkpoints are shown. No cursor was set here, so its
    // line stands at x = 0.
    ExpectPixels(view.Image1(), {{440, 200, kWhite}, {455, 100, kWhite}, {590, 100, kWhite}, {0, 100, kMaroon}});
}

TEST(DrawProfile, NothingWhileTheViewIsNotReady) {
    const Profile state = ExampleProfile();
    // A plain ChartView, since ReadyView would already have called SetViewReady(). The image must
    // still get its new size, or the loop below would read outside it.
    ChartView view;
    const ProfileReadouts r = view.Resize(state, test::GermanMessages(), 200, 100, true);
    EXPECT_FALSE(r.endAltitude || r.totalDistance || r.cursorAltitude || r.cursorDistance || r.caretLine);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(At(view.Image1(), x, y), kWhite) << x << "," << y;
}

// Only a redraw asked to track the caret names the line of the section under the cursor.
TEST(DrawProfile, CaretLineOnlyWhenTracking) {
    const Profile state = ExampleProfile();
    ReadyView view;
    view.Resize(state, 1063, 400, true);
    struct Row {
        int cursorX;
        bool track;
        std::optional<std::int64_t> line;
    };
    // x = 110 is (110 - 50) / 3 = 20 km. x = 590 is 180 km, exactly the end of the profile, where
    // no section follows and so no line is named even when tracking.
    const Row rows[] = {{350, true, 4}, {350, false, std::nullopt}, {110, true, 2}, {590, true, std::nullopt}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cursorX);
        view.SetCursorX(r.cursorX);
        const ProfileReadouts readouts = view.ChartView::DrawProfile(state, view.messages, true, r.track);
        EXPECT_EQ(readouts.caretLine, r.line);
        EXPECT_EQ(At(view.Image1(), r.cursorX, 10), kMaroon);
    }
}

TEST(DrawProfile, AnErrorEndsTheRedrawSilently) {
    Profile state = ExampleProfile();
    // The cumulative table is derived from the section table and does not follow a direct write,
    // so it has to be rebuilt before the view sees the profile.
    state.SectionTable[8].Length = 1e30L; // beyond the pixel range
    BuildCumulativeTable(state.Cumulative, state.SectionTable, state.StartAltitude);
    ReadyView view;
    ProfileReadouts r;
    ASSERT_NO_THROW(r = view.Resize(state, 1063, 400, true));
    // The end read-outs are filled before the drawing fails and the cursor's only after it, so the
    // caller gets the first two and must cope with the others being empty. Beside 1e30 the lengths
    // of the other sections vanish in rounding.
    EXPECT_EQ(r.endAltitude, "End-Höhe:400");
    EXPECT_EQ(r.totalDistance, "Gesamte Distanz:1E30");
    EXPECT_FALSE(r.cursorAltitude);
    EXPECT_FALSE(r.cursorDistance);
    EXPECT_EQ(view.Image1(), view.ChartBackground()); // the copy was made, no profile drawn
}

TEST(DrawProfile, EmptyAndFullProfiles) {
    Profile empty = ExampleProfile();
    // Parses into a profile that already holds sections: a total of 0 shows that the old ones are
    // gone.
    ParseProfile(empty, "<start altitude=\"1000\" />");
    ReadyView view;
    const ProfileReadouts r = view.Resize(empty, 300, 400, true);
    EXPECT_EQ(r.totalDistance, "Gesamte Distanz:0");
    EXPECT_EQ(r.endAltitude, "End-Höhe:1000");
    // Without sections the profile shrinks to the single column x = 50, filled from row 220
    // downwards; its neighbours at x = 51 and y = 219 stay white.
    ExpectPixels(view.Image1(), {{50, 220, kGreen}, {50, 375, kGreen}, {51, 300, kWhite}, {50, 219, kWhite}});

    Profile full = test::LongProfile();
    // Redraws at the 300 x 400 size set above, now with all kMaxSections sections in use, which
    // must fill the point array exactly to its limit and not run past it.
    EXPECT_TRUE(view.DrawProfile(full, true).cursorAltitude);
    EXPECT_EQ(view.ProfilePoints().count, kMaxProfilePoints);
}

TEST(DrawProfile, FarVerticesAreClippedNotLost) {
    // Up 1e15 m over 100 km, then 50 km back: the chart shows the band x = 50 ... 200 filled.
    Profile state = ExampleProfile();
    ParseProfile(state, "<start altitude=\"2000\" /><section length=\"100\" slope=\"1000000000000\" />"
                        "<section length=\"-50\" slope=\"3\" />");
    ReadyView view;
    view.SetCursorX(700);
    const ProfileReadouts r = view.Resize(state, 1063, 400, true);
    // The negative length counts backwards, 100 - 50 = 50 km, so the outline closes at x = 50 +
    // 150 = 200. Columns from 201 up to the first section's end at x = 350 lie under the climb but
    // outside the closed shape, hence white.
    EXPECT_EQ(r.totalDistance, "Gesamte Distanz:50");
    ExpectPixels(view.Image1(), {{60, 10, kGreen},
                                 {150, 300, kGreen},
                                 {200, 10, kGreen},
                                 {201, 300, kWhite},
                                 {300, 100, kWhite},
                                 {200, 377, kWhite},
                                 {700, 5, kMaroon}});
}

// Zoomed into the middle of the stage, the profile runs on left of the plot: the altitude labels
// there stay as the background has them, on the screen as in the SVG.
TEST(DrawProfile, AZoomedProfileLeavesTheAltitudeLabels) {
    ReadyView view;
    view.SetFitToStage(true);
    const Profile profile = ExampleProfile();
    view.Resize(profile, 600, 300, true);
    view.ZoomDistance(400, 8);
    view.DrawProfile(profile, true);
    const QImage& image = view.Image1();
    const QImage& background = view.ChartBackground();
    int filled = 0, reaching = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Counts only pixels that the profile turned green: one already green in the background is
        // no overpainting.
        for (int x = 0; x < kPlotLeft; ++x) filled += At(image, x, y) == kGreen && At(background, x, y) != kGreen;
        // Guards the first count against passing for nothing: if the zoomed profile did not reach
        // the plot's left edge, no label could have been covered anyway.
        reaching += At(image, kPlotLeft + 1, y) == kGreen;
    }
    EXPECT_EQ(filled, 0) << "profile pixels over the altitude labels";
    EXPECT_GT(reaching, 0) << "the profile reaches the plot's left edge";
}

TEST(DrawChartBackground, RebuildIsStableAndSmallChartsAreWhite) {
    Profile state = ExampleProfile();
    ReadyView view;
    view.Resize(state, 1063, 400, true);
    // Takes a deep copy, because ChartBackground() returns a reference to the image that the next
    // call paints again; comparing through the reference would compare the image with itself.
    const QImage first = view.ChartBackground().copy();
    view.DrawChartBackground();
    EXPECT_EQ(view.ChartBackground(), first);

    // Sizes with no room for a plot. For 0 x 0 the loops run no step, so only the size and the
    // absence of a crash are checked.
    for (QSize size : {QSize(14, 39), QSize(1, 1), QSize(0, 0)}) {
        view.Resize(state, size.width(), size.height(), true);
        const QImage& bg = view.ChartBackground();
        ASSERT_EQ(bg.size(), size);
        for (int y = 0; y < bg.height(); ++y)
            for (int x = 0; x < bg.width(); ++x) ASSERT_EQ(At(bg, x, y), kWhite);
    }
}

// The altitude labels keep to the margin left of distance 0, inside the image, each within the
// rows its grid line gives it; so the profile, which starts at x = 50, never covers one.
TEST(DrawChartBackground, AltitudeLabelsFitTheMargin) {
    Profile state = ExampleProfile();
    ReadyView view;
    view.Resize(state, 1063, 400, true);
    const QImage& bg = view.ChartBackground();
    std::vector<bool> inked(400, false);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 50; ++x) {
            if (At(bg, x, y) == kWhite) continue;
            // Marks a row as soon as one pixel of the margin is not white; the labels are then
            // found by rows, without reading their shapes.
            inked[static_cast<std::size_t>(y)] = true;
            EXPECT_LE(x, kMetreLabelRight) << x << "," << y;
        }
    }
    for (const TextAnchor& label : MetreLabels(400)) {
        bool any = false;
        // One inked row within the label's height is enough. The index is not checked, so
        // MetreLabels() must be asked for the same height, 400, as the vector has rows.
        for (int y = label.y; y < label.y + kMetreLabelHeight; ++y) any = any || inked[static_cast<std::size_t>(y)];
        EXPECT_TRUE(any) << label.text;
    }
    EXPECT_FALSE(inked[0]) << "no label cut at the top edge";
}

// Gives each test a fresh view with the overlay switched on and a temporary directory that is
// removed with the fixture. A test only has to set the path and the fields it is about.
class Overlay : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        view.Overlay().enabled = true;
    }
    // Saves a plain red 200 x 100 picture. The check is an EXPECT because the ASSERT macros return
    // without a value and cannot be used in a function that returns one.
    QString Picture(const char* name, const char* format) {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }
    QTemporaryDir dir;
    Profile state = ExampleProfile();
    ReadyView view;
};

TEST_F(Overlay, PictureLiesUnderTheGrid) {
    for (const char* format : {"BMP", "PNG"}) {
        // The format also serves as file name, so the file has no extension and the loader cannot
        // go by one.
        view.Overlay().path = Picture(format, format);
        view.Resize(state, 1063, 400, false);
        // Picture from (50, 300) to (250, 400), grid and white label boxes over it.
        ExpectPixels(view.ChartBackground(), {{150, 310, kRed},
                                              {139, 310, kBlack},
                                              {150, 321, kBlack},
                                              {249, 305, kRed},
                                              {250, 305, kWhite},
                                              {150, 299, kWhite}});
    }
}

TEST_F(Overlay, StretchedAndMirrored) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) picture.setPixel(x, y, qRgb(0, 0, 255)); // right half blue
    view.Overlay().path = dir.filePath("halves.png");
    ASSERT_TRUE(picture.save(view.Overlay().path));
    // The left edge is 50 + 300 = 350, and the width 200 * -1 puts the right edge at 150. The
    // offset of 50 lifts the rows from 300-400 to 250-350. Blue begins at column 100 of the
    // picture, so it covers x = 150 to 250.
    view.Overlay().cutX = "300";
    view.Overlay().stretchX = "-1";
    view.Overlay().yOffset = "50";
    view.Resize(state, 1063, 400, false);
    // Left 350, Right 150, Top 250, Bottom 350: mirrored, the blue half now on the left.
    const QRgb blue = qRgb(0, 0, 255);
    ExpectPixels(view.ChartBackground(), {{205, 310, blue},
                                          {300, 310, kRed},
                                          {205, 349, blue},
                                          {205, 350, kWhite},
                                          {205, 249, kWhite},
                                          {145, 310, kWhite},
                                          {355, 310, kWhite}});

    // Sets the other fields back to their defaults; the old path is read into the temporary before
    // the assignment overwrites it.
    view.Overlay() = OverlaySettings{true, view.Overlay().path};
    // 200 pixels times 1e11 go far beyond the int range. The chart then shows only the start of
    // the picture, which is red, as the blue half begins 1e13 pixels further right.
    view.Overlay().stretchX = "100000000000";
    view.Overlay().stretchY = "1e12";
    ASSERT_NO_THROW(view.DrawChartBackground());
    ExpectPixels(view.ChartBackground(), {{100, 250, kRed}, {1000, 10, kRed}});
}

TEST_F(Overlay, JpegLoads) {
    view.Overlay().path = Picture("p.jpg", "JPEG");
    view.Resize(state, 1063, 400, false);
    // JPEG is lossy, so the red is checked with a margin instead of exactly.
    EXPECT_GT(qRed(At(view.ChartBackground(), 150, 310)), 200);
    EXPECT_LT(qGreen(At(view.ChartBackground(), 150, 310)), 60);
}

// The decoded picture is kept between redraws, but a file written anew since is read again, even
// at the same size.
TEST_F(Overlay, PictureChangedOnDiskIsDrawnAnew) {
    const QString path = dir.filePath("changing.bmp"); // uncompressed: both the same size
    view.Overlay().path = path;
    const QDateTime written = QDateTime::currentDateTime();
    for (const auto& [colour, seconds] : {std::pair{qRgb(255, 0, 0), 0}, std::pair{qRgb(0, 0, 255), 2}}) {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path, "BMP"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Sets the times two seconds apart by hand, since two quick writes could otherwise carry
        // the same time stamp. setFileTime() needs the file to be open.
        ASSERT_TRUE(file.setFileTime(written.addSecs(seconds), QFileDevice::FileModificationTime));
        file.close();
        view.Resize(state, 1063, 400, false);
        EXPECT_EQ(At(view.ChartBackground(), 150, 310), colour);
    }
}

TEST_F(Overlay, MissingFileDrawsNothing) {
    ReadyView plain;
    Profile off = ExampleProfile();
    plain.Resize(off, 400, 300, true);
    for (const QString& path : {dir.filePath("none.bmp"), dir.path(), QString()}) {
        view.Overlay().path = path;
        // No valid number, so it would raise an error if it were parsed: without a file to draw,
        // the fields must not be read at all.
        view.Overlay().stretchX = "not read";
        ASSERT_NO_THROW(view.Resize(state, 400, 300, true));
        EXPECT_EQ(view.ChartBackground(), plain.ChartBackground());
    }
}

TEST_F(Overlay, UnreadablePictureNamesTheFile) {
    const QString path = dir.filePath("notes.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just text\n");
    file.close();
    view.Overlay().path = path;
    try {
        // Unlike an error while drawing the profile, one from the overlay picture leaves Resize()
        // as an exception, so callers have to catch it.
        view.Resize(state, 400, 300, true);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read the picture '" + path.toStdString() + "': not a BMP, PNG or JPEG picture");
    }
    // The background stays white, without grid.
    EXPECT_EQ(At(view.ChartBackground(), 79, 100), kWhite);
}

// A damaged picture decodes with made-up parts (grey rows of a JPEG, black ones of a BMP); it
// is refused like one that does not decode at all.
TEST_F(Overlay, PictureCutShortIsRefused) {
    const struct {
        const char* name;
        const char* format;
        const char* reason;
    } rows[] = {
        {"cut.jpg", "JPEG", "Corrupt JPEG data: premature end of data segment"},
        {"cut.bmp", "BMP", "the file ends before the picture does"},
    };
    for (const auto& row : rows) {
        QImage picture(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) picture.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
        const QString path = dir.filePath(row.name);
        ASSERT_TRUE(picture.save(path, row.format));
        QFile file(path);
        // Cuts off the last third, which leaves the header whole and the pixel data short, so the
        // picture is recognised and fails only later.
        ASSERT_TRUE(file.resize(file.size() * 2 / 3));
        view.Overlay().path = path;
        try {
            view.Resize(state, 400, 300, true);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read the picture '" + path.toStdString() + "': " + row.reason);
        }
    }
}

TEST_F(Overlay, FieldsFollowTheNumberRules) {
    // The picture has to exist, because with a missing file the number fields are not read and no
    // row could fail.
    view.Overlay().path = Picture("p.bmp", "BMP");
    struct Row {
        QString OverlaySettings::*field;
        const char* text;
        const char* message; // nullptr: accepted
    };
    const Row rows[] = {
        {&OverlaySettings::stretchX, "1,5", "'1,5' is not a valid floating point value"},
        {&OverlaySettings::stretchX, "1.5", nullptr},
        {&OverlaySettings::stretchY, "", "'' is not a valid floating point value"},
        {&OverlaySettings::yOffset, "1.000", "'1.000' is not a valid integer value"},
        {&OverlaySettings::cutX, "-", "'-' is not a valid integer value"},
        {&OverlaySettings::cutY, "$10", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        OverlaySettings& fields = view.Overlay();
        // Starts each row from the defaults, so a bad text from the row before cannot cause this
        // row's error.
        fields = OverlaySettings{true, fields.path};
        fields.*r.field = QString::fromUtf8(r.text);
        if (r.message) {
            try {
                view.Resize(state, 400, 300, true);
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), r.message);
            }
        } else {
            EXPECT_NO_THROW(view.Resize(state, 400, 300, true));
        }
        // The field still holds the row's text, so the bad ones show that switching the overlay
        // off skips the parsing.
        fields.enabled = false; // fields are not read then
        EXPECT_NO_THROW(view.Resize(state, 400, 300, true));
    }
}

} // namespace
} // namespace qex::view
