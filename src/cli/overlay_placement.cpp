/*
 * Turns the placement options of the command line into the text fields that place a picture under
 * the chart. The constructor takes the options and settles which of three ways applies: plain
 * fields, two references per axis, or automatic calibration. For then gives the fields back as
 * they are, or computes them from four reference points, given or read off the picture. It needs
 * the loaded picture for its size and labels, so it is called later than the constructor.
 */
#include "cli/overlay_placement.h"

#include <vector>

#include <cmath>
#include <cstdio>

#include "io/echoed_value.h"
#include "model/number_text.h"
#include "view/axis_label_reader.h"

namespace qex::cli {
namespace {

// "PX:VALUE" by the number rules; the value may have a sign, the pixel too (then it lies outside).
analysis::AxisReference ReadReference(std::string_view option, const std::string& text) {
    // "120:35.5" splits at the first colon into pixel 120 and value 35.5. The test for a missing
    // colon has to stay first in the condition, since the substr calls rely on a found position.
    const std::size_t colon = text.find(':');
    Extended pixel = 0, value = 0;
    if (colon == std::string::npos || !TryStrToFloat(std::string_view(text).substr(0, colon), pixel) ||
        !TryStrToFloat(std::string_view(text).substr(colon + 1), value))
        throw Error(std::string(option) + ": '" + EchoedValue(text) + "' is not " +
                    (option == "--x-ref" ? "PX:KM" : "PY:M"));
    return {static_cast<double>(pixel), static_cast<double>(value)};
}

// Writes a reference in the form of the option, with the pixel to two decimals: 101.236 becomes
// 10124 / 100, so 101.24. Only this text is rounded; For places the picture with the full value.
std::string ReferenceText(const char* option, const analysis::AxisReference& r) {
    return std::string(option) + " " + FloatToStr(static_cast<Extended>(std::round(r.pixel * 100) / 100)) + ":" +
           FloatToStr(static_cast<Extended>(r.value));
}

} // namespace

OverlayPlacementOptions::OverlayPlacementOptions(Args& args) {
    std::string text;
    bool placed = false;
    // Stores the text unchecked and notes that a field was given, which even a value equal to the
    // default does. The later tests for mixed options depend on that note.
    const auto field = [&](std::string_view name, QString& into) {
        if (!args.Option(name, text)) return;
        into = QString::fromStdString(text);
        placed = true;
    };
    field("--cut-x", fields_.cutX);
    field("--cut-y", fields_.cutY);
    field("--stretch-x", fields_.stretchX);
    field("--stretch-y", fields_.stretchY);
    field("--y-offset", fields_.yOffset);
    automatic_ = args.Flag("--auto-calibrate");
    std::vector<std::string> x, y;
    // Each call takes one occurrence of the option, so the loop gathers them in the order given
    // and ends when none is left.
    for (std::string t; args.Option("--x-ref", t);) x.push_back(t);
    for (std::string t; args.Option("--y-ref", t);) y.push_back(t);
    if (automatic_ && (placed || !x.empty() || !y.empty())) args.Fail();
    if (x.empty() && y.empty()) return;
    // With both lists empty the constructor has returned already, so references for one axis alone
    // fail here as well, as do one or three for an axis.
    if (placed || x.size() != 2 || y.size() != 2) args.Fail();
    references_.emplace();
    // Slots 0 and 1 hold the distance references, 2 and 3 the altitude ones. For fills its own
    // array in the same order.
    for (int i = 0; i < 2; ++i) {
        (*references_)[i] = {"--x-ref " + x[i], ReadReference("--x-ref", x[i])};
        (*references_)[2 + i] = {"--y-ref " + y[i], ReadReference("--y-ref", y[i])};
    }
}

view::OverlaySettings OverlayPlacementOptions::For(const QImage& picture, const MessageTable& messages,
                                                   std::vector<QRect>* labelBoxes) const {
    std::array<Reference, 4> r;
    // Emptied before the choice of way, so that boxes from an earlier call do not remain when no
    // labels are read.
    if (labelBoxes) labelBoxes->clear();
    if (automatic_) {
        const view::AxisReferences found = view::AutoCalibrate(picture, messages);
        if (labelBoxes) *labelBoxes = found.labelBoxes;
        std::string line = "references read off the picture:";
        for (int i = 0; i < 2; ++i) {
            r[i] = {ReferenceText("--x-ref", found.distance[i]), found.distance[i]};
            r[2 + i] = {ReferenceText("--y-ref", found.altitude[i]), found.altitude[i]};
        }
        for (const Reference& one : r) line += " " + one.text;
        std::fprintf(stderr, "%s\n", line.c_str());
    } else if (references_) {
        r = *references_;
    } else {
        return fields_;
    }
    std::array<analysis::AxisReference, 4> points;
    std::array<std::string, 4> names;
    for (std::size_t i = 0; i < 4; ++i) {
        points[i] = r[i].point;
        // The texts serve as names for the points, so that a calibration fault can point to the
        // reference as it was written.
        names[i] = EchoedValue(r[i].text);
    }
    const analysis::OverlayPlacement placement =
        analysis::PlaceByReferences(points, names, picture.width(), picture.height(), messages);
    // The computed numbers are turned back into text because the settings hold text, so callers
    // treat them just like fields given as options.
    view::OverlaySettings s;
    s.cutX = QString::number(placement.cutX);
    s.cutY = QString::number(placement.cutY);
    s.yOffset = QString::number(placement.yOffset);
    s.stretchX = QString::fromStdString(FloatToStr(static_cast<Extended>(placement.stretchX)));
    s.stretchY = QString::fromStdString(FloatToStr(static_cast<Extended>(placement.stretchY)));
    return s;
}

} // namespace qex::cli
