#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include <QImage>
#include <QPainter>

#include "analysis/overlay_calibration.h"
#include "model/default_document.h"
#include "model/extended.h"
#include "profile_fixtures.h"
#include "trace_pictures.h"
#include "view/chart_scale.h"
#include "view/chart_view.h"
#include "view/trace_picture.h"

namespace qex::view {
namespace {

const QSize kChart(1063, 400);

QImage Load(const std::string& file) { return QImage(QString::fromStdString(test::TraceData(file))); }

// The sections as the parser will sum them, from where they start.
test::Polyline SectionCorners(const RoundedProfile& p, double fromKm, double fromAltitude) {
    // Sums the rounded lengths and slopes, so rounding errors that build up along the stage count
    // in the measured deviation. Slope times km times 10 gives metres: -8 % over 20 km is -1600 m.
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

Rebuilt RebuildStage(const QImage& picture, const std::string& stage, const OverlayFields& placement,
                     const std::string& label) {
    TraceOptions options;
    options.append = false;
    Rebuilt r;
    r.traced = TraceSections(picture, placement, kChart, Parsed(""), test::GermanMessages(), options);
    const test::Polyline truth = test::StageCorners(stage);
    r.deviation =
        test::Compare(SectionCorners(r.traced.profile, 0, static_cast<double>(r.traced.profile.startAltitude)), truth);
    r.sections = r.traced.profile.sections.size();
    r.trueSections = truth.size() - 1;
    std::printf("%-34s mean %5.2f m  worst %5.1f m  length %+5.2f km  sections %3zu of %3zu\n", label.c_str(),
                r.deviation.mean, r.deviation.worst, r.deviation.length, r.sections, r.trueSections);
    return r;
}

// What a traced stage must meet: at most 8 m off on average and 40 m at worst, the length
// within 0.5 km, at most 1.5 times the true sections, the start within 20 m.
void ExpectGoalsMet(const Rebuilt& r, const std::string& stage) {
    EXPECT_LE(r.deviation.mean, 8);
    EXPECT_LE(r.deviation.worst, 40);
    EXPECT_LE(std::fabs(r.deviation.length), 0.5);
    EXPECT_LE(2 * r.sections, 3 * r.trueSections);
    EXPECT_EQ(r.traced.tolerance, 10);
    EXPECT_NEAR(static_cast<double>(r.traced.profile.startAltitude), test::StageCorners(stage).front().altitude, 20);
}

// Two points on each axis, a fifth and four fifths into a width x height picture, their values
// read off the picture's scale (km and m at a picture column and row): as a user calibrates it.
template <class Km, class Metres>
OverlayFields ReferencePlacement(QSize size, Km km, Metres metres) {
    const double c1 = size.width() / 5.0, c2 = size.width() * 4 / 5.0, r1 = size.height() / 5.0,
                 r2 = size.height() * 4 / 5.0;
    const analysis::Calibration c = analysis::CalibrateOverlay(
        {{{c1, km(c1)}, {c2, km(c2)}}}, {{{r1, metres(r1)}, {r2, metres(r2)}}}, size.width(), size.height());
    EXPECT_EQ(c.fault, analysis::CalibrationFault::None);
    return test::FieldsOf(c.placement);
}

// The references of a picture of the given size whose known placement is `known`.
OverlayFields ReferencePlacement(QSize size, const OverlayFields& known) {
    const double sx = static_cast<double>(known.stretchX), sy = static_cast<double>(known.stretchY);
    const double top = kChart.height() - known.yOffset - size.height() * sy; // [chart px] of the picture's row 0
    return ReferencePlacement(
        size, [&](double column) { return (column - known.cutX) * sx / analysis::ChartDesign::kPxPerKm; },
        [&](double row) {
            return (kChart.height() - analysis::ChartDesign::kZeroAboveBottom - (top + row * sy)) *
                   analysis::ChartDesign::kMetresPerPx;
        });
}

std::vector<test::TracePicture> AllPictures() {
    std::vector<test::TracePicture> all = test::kTracePictures;
    all.insert(all.end(), test::kRaceBookPictures.begin(), test::kRaceBookPictures.end());
    return all;
}

// Every test picture (the chart's own render, a style of its own as JPEG, race books with a fill
// coloured by gradient class), placed by its known fields and by reference points alike: grid
// lines, flags and labels on the line are bridged, summits and valleys come back sharp.
TEST(TraceSections, RebuildsEveryTestPictureWithinTheGoals) {
    for (const test::TracePicture& p : AllPictures()) {
        SCOPED_TRACE(p.picture);
        const QImage picture = Load(p.picture);
        const OverlayFields known = test::PlacementFields(p);
        ExpectGoalsMet(RebuildStage(picture, p.stage, known, p.picture), p.stage);
        ExpectGoalsMet(
            RebuildStage(picture, p.stage, ReferencePlacement(picture.size(), known), p.picture + " by refs"), p.stage);
    }
}

// A smaller or a larger copy of a picture (resampled smoothly, as a browser saves it) traces as
// the picture does: what counts as an outline, a mark or a rounded corner scales with it.
TEST(TraceSections, RebuildsResizedCopies) {
    for (const test::TracePicture& p : AllPictures()) {
        if (p.picture.find(".render.") != std::string::npos) continue; // the render at other sizes: below
        const QImage original = Load(p.picture);
        for (double factor : {0.6, 2.2}) {
            SCOPED_TRACE(p.picture + " x" + std::to_string(factor));
            const QImage copy =
                original.scaled(original.size() * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            OverlayFields known = test::PlacementFields(p);
            const double fx = static_cast<double>(copy.width()) / original.width();
            known.cutX = static_cast<int>(std::lround(known.cutX * fx));
            known.stretchX /= static_cast<Extended>(fx);
            known.stretchY /= static_cast<Extended>(static_cast<double>(copy.height()) / original.height());
            ExpectGoalsMet(RebuildStage(copy, p.stage, ReferencePlacement(copy.size(), known),
                                        p.picture + " x" + std::to_string(factor).substr(0, 3)),
                           p.stage);
        }
    }
}

// The program's own chart drawn at other sizes on the scale that fits the stage, placed by
// reference points on that scale.
TEST(TraceSections, RebuildsTheChartRenderedAtOtherSizes) {
    for (const char* stage : {"default", "alpine", "rolling", "finish"}) {
        for (const QSize size : {QSize(700, 300), QSize(2000, 800)}) {
            const std::string label =
                std::string(stage) + " fitted " + std::to_string(size.width()) + "x" + std::to_string(size.height());
            SCOPED_TRACE(label);
            Profile profile;
            ParseProfile(profile, test::ReadBytes(test::TraceData(std::string(stage) + ".xml")));
            ChartView chart;
            chart.SetViewReady();
            chart.SetFitToStage(true);
            chart.Resize(profile, test::GermanMessages(), size.width(), size.height(), true);
            const PlotScale scale = FitScale(profile, size.width(), size.height()).Plot(size.height());
            const OverlayFields placement = ReferencePlacement(
                size, [&](double column) { return (column - scale.x0) / scale.pxPerKm; },
                [&](double row) { return (scale.y0 - row) / scale.pxPerM; });
            ExpectGoalsMet(RebuildStage(chart.Image1(), stage, placement, label), stage);
        }
    }
}

// Pictures in which no profile can be told from the background are refused, whatever the
// placement: nothing is traced.
TEST(TraceSections, RefusesPicturesWithoutAProfile) {
    constexpr int w = 800, h = 300;
    const auto picture = [&](QColor ground, const std::function<void(QImage&, QPainter&)>& draw) {
        QImage p(w, h, QImage::Format_RGB32);
        p.fill(ground);
        QPainter painter(&p);
        draw(p, painter);
        return p;
    };
    const std::string none = "Im Overlay-Bild ist kein Profil zu finden";
    const struct {
        const char* name;
        QImage picture;
        std::optional<QRgb> colour;
        std::string message;
    } rows[] = {
        {"one colour", picture(Qt::white, [](QImage&, QPainter&) {}), std::nullopt, none},
        {"noise",
         picture(Qt::white,
                 [](QImage& p, QPainter&) {
                     std::mt19937 random(3);
                     for (int v = 0; v < h; ++v)
                         for (int u = 0; u < w; ++u) p.setPixel(u, v, random() | 0xff000000u);
                 }),
         std::nullopt, none},
        {"a sky shading off",
         picture(Qt::white,
                 [](QImage& p, QPainter&) {
                     for (int v = 0; v < h; ++v)
                         for (int u = 0; u < w; ++u) p.setPixel(u, v, qRgb(255 - v * 200 / h, 255 - v * 200 / h, 255));
                 }),
         std::nullopt, none},
        {"grid and title",
         picture(Qt::white,
                 [](QImage&, QPainter& painter) {
                     painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
                     for (int v = 0; v < h; v += 30) painter.drawLine(0, v, w, v);
                     for (int u = 0; u < w; u += 40) painter.drawLine(u, 0, u, h);
                     painter.setPen(Qt::black);
                     painter.drawText(100, 100, QStringLiteral("Stage profile 180 km"));
                 }),
         std::nullopt, none},
        {"a fill barely off the ground",
         picture(QColor(240, 240, 240),
                 [](QImage&, QPainter& painter) { painter.fillRect(0, 150, w, 150, QColor(225, 225, 232)); }),
         std::nullopt, none},
        {"a line without a fill",
         picture(Qt::white,
                 [](QImage&, QPainter& painter) {
                     painter.setPen(QPen(Qt::red, 2));
                     painter.drawLine(0, 200, 400, 50);
                     painter.drawLine(400, 50, 800, 250);
                 }),
         std::nullopt, none},
        {"the ground's colour picked", Load("default.style.jpg"), qRgb(243, 239, 228),
         "Die Farbe des Profils hebt sich nicht vom Hintergrund des Overlay-Bilds ab"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TraceOptions options;
        options.append = false;
        options.colour = r.colour;
        try {
            TraceSections(r.picture, OverlayFields{0, 0, 0, 1, 1}, kChart, Parsed(""), test::GermanMessages(), options);
            ADD_FAILURE() << "traced";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), r.message);
        }
    }
}

// The first three sections typed, the rest of the stage traced from the picture.
TEST(TraceSections, AppendsFromTheProfilesEnd) {
    // These sections end at km 55.5 and at 2000 - 1600 + 900 - 1435 = -135 m, below zero, and the
    // traced part has to carry on from that point.
    const Profile state =
        Parsed("<start altitude=\"2000\" />\r\n<section length=\"20\" slope=\"-8\" />\r\n"
               "<section length=\"15\" slope=\"6\" />\r\n<section length=\"20.5\" slope=\"-7\" />\r\n");
    const test::TracePicture p{"default", "default.style.jpg"};
    const TracedProfile traced =
        TraceSections(Load(p.picture), test::PlacementFields(p), kChart, state, test::GermanMessages(), TraceOptions{});
    test::Polyline whole = test::ProfileCorners(state);
    const test::Polyline added = SectionCorners(traced.profile, whole.back().distance, whole.back().altitude);
    // Leaves out the first added corner, which repeats the last one of the typed part.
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
    // Runs from coarse to fine, because each count must exceed the one before. Starting from 0,
    // even 200 m has to give at least one section.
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
    // Fills the table to its limit with only 100 km, so that the traced line still reaches past
    // the end and the lack of room is the reason for refusing.
    for (int i = 0; i < kMaxSections; ++i) full += "<section length=\"0.1\" slope=\"1\" />\r\n";
    struct Row {
        const char* name;
        std::string document;
        double tolerance;
        bool append;
        const char* message;
    };
    // NaN has its own row because every ordering comparison with it is false, so a plain test for
    // less than 0 would let it through. The 200 km section ends beyond the traced line and leaves
    // nothing to append.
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
