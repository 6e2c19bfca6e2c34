#include <gtest/gtest.h>

#include <QImage>

#include "analysis/overlay_calibration.h"
#include "model/default_document.h"
#include "model/extended.h"
#include "profile_fixtures.h"
#include "trace_pictures.h"
#include "view/trace_picture.h"

namespace qex::view {
namespace {

const QSize kChart(1063, 400);

QImage Load(const std::string& file) { return QImage(QString::fromStdString(test::TraceData(file))); }

// The sections as the parser will sum them, from where they start.
test::Polyline SectionCorners(const RoundedProfile& p, double fromKm, double fromAltitude) {
    test::Polyline line{{fromKm, fromAltitude}};
    for (const RoundedSection& s : p.sections)
        line.push_back({line.back().distance + static_cast<double>(s.length),
                        line.back().altitude + static_cast<double>(s.slope * s.length * 10)});
    return line;
}

Profile Parsed(const std::string& document) {
    Profile state;
    ParseProfile(state, document);
    return state;
}

// A picture traced whole, and how closely it rebuilds its stage.
struct Rebuilt {
    TracedProfile traced;
    test::Deviation deviation;
    std::size_t sections = 0, trueSections = 0;
};

Rebuilt RebuildStage(const test::TracePicture& p, const OverlayFields& placement) {
    TraceOptions options;
    options.append = false;
    Rebuilt r;
    r.traced = TraceSections(Load(p.picture), placement, kChart, Parsed(""), test::GermanMessages(), options);
    const test::Polyline truth = test::StageCorners(p.stage);
    r.deviation =
        test::Compare(SectionCorners(r.traced.profile, 0, static_cast<double>(r.traced.profile.startAltitude)), truth);
    r.sections = r.traced.profile.sections.size();
    r.trueSections = truth.size() - 1;
    std::printf("%-20s mean %5.2f m  worst %5.1f m  length %+5.2f km  sections %3zu of %3zu\n", p.picture.c_str(),
                r.deviation.mean, r.deviation.worst, r.deviation.length, r.sections, r.trueSections);
    return r;
}

// The placement that two points on each axis give, a fifth and four fifths into the picture,
// their values read off the picture's known scale: as a user calibrates it.
OverlayFields ReferencePlacement(const test::TracePicture& p) {
    const OverlayFields known = test::PlacementFields(p);
    const QSize size = Load(p.picture).size();
    const double sx = static_cast<double>(known.stretchX), sy = static_cast<double>(known.stretchY);
    const auto km = [&](double column) { return (column - known.cutX) * sx / analysis::ChartDesign::kPxPerKm; };
    const double top = kChart.height() - known.yOffset - size.height() * sy; // [chart px] of the picture's row 0
    const auto metres = [&](double row) {
        return (kChart.height() - analysis::ChartDesign::kZeroAboveBottom - (top + row * sy)) *
               analysis::ChartDesign::kMetresPerPx;
    };
    const double c1 = size.width() / 5.0, c2 = size.width() * 4 / 5.0, r1 = size.height() / 5.0,
                 r2 = size.height() * 4 / 5.0;
    const analysis::Calibration c = analysis::CalibrateOverlay(
        {{{c1, km(c1)}, {c2, km(c2)}}}, {{{r1, metres(r1)}, {r2, metres(r2)}}}, size.width(), size.height());
    EXPECT_EQ(c.fault, analysis::CalibrationFault::None);
    return {c.placement.yOffset, c.placement.cutX, c.placement.cutY, static_cast<Extended>(c.placement.stretchX),
            static_cast<Extended>(c.placement.stretchY)};
}

// What the issue asks of a traced stage: at most 10 m off on average and 40 m at worst, the
// length within 1 km, at most twice the sections.
TEST(TraceSections, RebuildsTheKnownStages) {
    for (const test::TracePicture& p : test::kTracePictures) {
        SCOPED_TRACE(p.picture);
        const Rebuilt r = RebuildStage(p, test::PlacementFields(p));
        EXPECT_LE(r.deviation.mean, 10);
        EXPECT_LE(r.deviation.worst, 40);
        EXPECT_LE(std::fabs(r.deviation.length), 1);
        EXPECT_LE(r.sections, 2 * r.trueSections);
        EXPECT_EQ(r.traced.tolerance, 10);
        EXPECT_NEAR(static_cast<double>(r.traced.profile.startAltitude), test::StageCorners(p.stage).front().altitude,
                    20);
    }
}

// A fill of several colours is the profile as a whole, and what stands on its line (the summit's
// height, flags on poles, white numbers inside) is passed over. Placed by reference points only:
// at most 8 m off on average and 40 m at worst, the length within 0.5 km.
TEST(TraceSections, FollowsAFillColouredByGradientClass) {
    for (const test::TracePicture& p : test::kRaceBookPictures) {
        SCOPED_TRACE(p.picture);
        const Rebuilt r = RebuildStage(p, ReferencePlacement(p));
        EXPECT_LE(r.deviation.mean, 8);
        EXPECT_LE(r.deviation.worst, 40);
        EXPECT_LE(std::fabs(r.deviation.length), 0.5);
        EXPECT_LE(r.sections, 2 * r.trueSections);
    }
}

// The first three sections typed, the rest of the stage traced from the picture.
TEST(TraceSections, AppendsFromTheProfilesEnd) {
    const Profile state =
        Parsed("<start altitude=\"2000\" />\r\n<section length=\"20\" slope=\"-8\" />\r\n"
               "<section length=\"15\" slope=\"6\" />\r\n<section length=\"20.5\" slope=\"-7\" />\r\n");
    const test::TracePicture p{"default", "default.style.jpg"};
    const TracedProfile traced =
        TraceSections(Load(p.picture), test::PlacementFields(p), kChart, state, test::GermanMessages(), TraceOptions{});
    test::Polyline whole = test::ProfileCorners(state);
    const test::Polyline added = SectionCorners(traced.profile, whole.back().distance, whole.back().altitude);
    whole.insert(whole.end(), added.begin() + 1, added.end());
    const test::Deviation d = test::Compare(whole, test::StageCorners(p.stage));
    EXPECT_LE(d.mean, 10);
    EXPECT_LE(d.worst, 40);
    EXPECT_LE(std::fabs(d.length), 1);
    EXPECT_LE(traced.profile.sections.size(), 12u); // six true sections left
}

TEST(TraceSections, ToleranceGovernsTheSectionCount) {
    const Profile empty = Parsed("");
    const test::TracePicture p{"rolling", "rolling.render.png"};
    std::size_t previous = 0;
    for (double tolerance : {200.0, 50.0, 10.0, 2.0}) {
        TraceOptions options;
        options.append = false;
        options.tolerance = tolerance;
        const TracedProfile traced =
            TraceSections(Load(p.picture), test::PlacementFields(p), kChart, empty, test::GermanMessages(), options);
        EXPECT_GT(traced.profile.sections.size(), previous) << tolerance;
        previous = traced.profile.sections.size();
    }
}

TEST(TraceSections, RefusesWithTheReason) {
    const test::TracePicture p{"default", "default.render.png"};
    const QImage picture = Load(p.picture);
    std::string full;
    for (int i = 0; i < kMaxSections; ++i) full += "<section length=\"0.1\" slope=\"1\" />\r\n";
    struct Row {
        const char* name;
        std::string document;
        double tolerance;
        bool append;
        const char* message;
    };
    const Row rows[] = {
        {"negative tolerance", "", -1, false, "Die Toleranz muss eine Zahl von Metern sein, 0 oder mehr"},
        {"tolerance not a number", "", std::nan(""), false, "Die Toleranz muss eine Zahl von Metern sein, 0 oder mehr"},
        {"profile longer than the line", "<section length=\"200\" slope=\"0\" />\r\n", 10, true,
         "Die nachgezeichnete Linie reicht nicht über das Ende des Profils hinaus"},
        {"no room", full, 10, true, "Mehr als 1000 Segmente! Abbruch"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TraceOptions options;
        options.tolerance = r.tolerance;
        options.append = r.append;
        try {
            TraceSections(picture, test::PlacementFields(p), kChart, Parsed(r.document), test::GermanMessages(),
                          options);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
}

} // namespace
} // namespace qex::view
