#include <gtest/gtest.h>

#include <QImage>

#include "model/extended.h"
#include "profile_fixtures.h"
#include "trace_pictures.h"
#include "view/axis_label_reader.h"
#include "view/trace_picture.h"

namespace qex::view {
namespace {

QImage Load(const std::string& file) { return QImage(QString::fromStdString(test::TraceData(file))); }

// [m] and [km]: how far apart the two placements put the picture's rows and columns on the chart,
// at worst (at an edge of the picture, as both are straight).
struct Apart {
    double metres, km;
};
Apart PlacementsApart(const analysis::OverlayPlacement& found, const OverlayFields& known, const QImage& picture) {
    const double h = picture.height(), w = picture.width();
    const double syF = found.stretchY, syK = static_cast<double>(known.stretchY);
    const double sxF = found.stretchX, sxK = static_cast<double>(known.stretchX);
    // Row r stands (h - r) stretched rows above the picture's foot, which is yOffset above the
    // chart's bottom; 10 m a chart row. Column c stands (c - cutX) stretched columns from km 0; 3 per km.
    const auto metres = [&](double r) {
        return 10 * std::fabs(found.yOffset - known.yOffset + (h - r) * syF - (h - r) * syK);
    };
    const auto km = [&](double c) { return std::fabs((c - found.cutX) * sxF - (c - known.cutX) * sxK) / 3; };
    return {std::max(metres(0), metres(h)), std::max(km(0), km(w))};
}

test::Deviation Deviation(const TracedProfile& traced, const std::string& stage) {
    test::Polyline rebuilt{{0, static_cast<double>(traced.profile.startAltitude)}};
    for (const RoundedSection& s : traced.profile.sections)
        rebuilt.push_back({rebuilt.back().distance + static_cast<double>(s.length),
                           rebuilt.back().altitude + static_cast<double>(s.slope * s.length * 10)});
    return test::Compare(rebuilt, test::StageCorners(stage));
}

// The references read off the picture's own labels, whichever way its scales are printed, place it
// within 10 m and 0.25 km of its known placement, and trace the stage within 10 m mean and 50 m
// worst, the length within 1 km, the scale labels standing on patches over the fill passed over
// where the line runs under them; so does the known placement, as a hand calibration gives it.
TEST(AutoCalibrate, TracesTheKnownStagesFromThePicturesOwnLabels) {
    Profile empty;
    ParseProfile(empty, "");
    for (const test::TracePicture& p :
         {test::TracePicture{"default", "default.style.jpg"}, test::TracePicture{"finish", "finish.style.jpg"},
          test::TracePicture{"rolling", "rolling.book.jpg"}, test::TracePicture{"finish", "finish.book.png"},
          test::TracePicture{"default", "default.axes-right.jpg"},
          test::TracePicture{"finish", "finish.axes-inside.jpg"},
          test::TracePicture{"rolling", "rolling.axes-ticks.png"},
          test::TracePicture{"alpine", "alpine.axes-large.jpg"},
          test::TracePicture{"alpine", "alpine.axes-dots.jpg"}}) {
        SCOPED_TRACE(p.picture);
        const QImage picture = Load(p.picture);
        const AxisReferences found = AutoCalibrate(picture, test::GermanMessages());
        const analysis::Calibration c =
            analysis::CalibrateOverlay(found.distance, found.altitude, picture.width(), picture.height());
        ASSERT_EQ(c.fault, analysis::CalibrationFault::None);
        const Apart apart = PlacementsApart(c.placement, test::PlacementFields(p), picture);
        TraceOptions options;
        options.append = false;
        options.masked = found.labelBoxes;
        const TracedProfile traced = TraceSections(picture, test::FieldsOf(c.placement), QSize(1063, 400), empty,
                                                   test::GermanMessages(), options);
        const test::Deviation d = Deviation(traced, p.stage);
        // As a hand calibration traces it: the label patches found without their boxes.
        TraceOptions byHand = options;
        byHand.masked.clear();
        const test::Deviation known = Deviation(
            TraceSections(picture, test::PlacementFields(p), QSize(1063, 400), empty, test::GermanMessages(), byHand),
            p.stage);
        std::printf("%-24s mean %5.2f m  worst %5.1f m  length %+5.2f km  (known placement %5.1f m worst; placements "
                    "apart %4.1f m, %4.2f km)\n",
                    p.picture.c_str(), d.mean, d.worst, d.length, known.worst, apart.metres, apart.km);
        EXPECT_LE(apart.metres, 10);
        EXPECT_LE(apart.km, 0.25);
        EXPECT_LE(d.mean, 10);
        EXPECT_LE(d.worst, 50);
        // By hand, the patches are told by the fill around them; alpine.axes-large.jpg's final
        // climb runs through two that open onto the sky on one side, which only their read boxes tell.
        if (p.picture != "alpine.axes-large.jpg") {
            EXPECT_LE(known.worst, 50);
        }
        EXPECT_LE(std::fabs(d.length), 1);
    }
}

// Labels cut off by the picture's edge, two only (which a misread digit could turn into another
// plausible scale unnoticed), or none at all: the axis is named, no scale is guessed.
TEST(AutoCalibrate, NamesTheAxisWhoseLabelsGiveNoScale) {
    struct Case {
        const char* picture;
        const char* message;
    };
    const Case cases[] = {
        {"rolling.style.jpg", "Distanzachse: weniger als drei lesbare Beschriftungen"},
        {"alpine.style.jpg",
         "Höhenachse: die Beschriftungen ergeben keinen geraden Maßstab (keine drei auf 2 Pixel genau)"},
        {"rolling.axes-two.jpg", "Höhenachse: weniger als drei lesbare Beschriftungen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        try {
            AutoCalibrate(Load(c.picture), test::GermanMessages());
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    QImage blank(800, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_THROW(AutoCalibrate(blank, test::GermanMessages()), Error);
}

} // namespace
} // namespace qex::view
