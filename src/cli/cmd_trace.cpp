/*
 * Reads a profile out of a picture and puts it into a stage file. Options are checked first, then
 * the stage is parsed, the picture loaded and placed on the chart, and the traced sections are
 * applied to the document text. The parsed state serves both the tracing and the edit, and the
 * result goes out through the shared output options.
 */
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "analysis/chart_design.h"
#include "cli/cli_common.h"
#include "cli/offscreen_application.h"
#include "cli/overlay_placement.h"
#include "cli/picture_file.h"
#include "edit/apply_trace.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "view/chart_view.h"
#include "view/overlay_picture.h"
#include "view/trace_picture.h"

namespace qex::cli {

int RunTrace(Args& args) {
    const Output output = TakeOutput(args);
    const OverlayPlacementOptions placement(args);
    std::string heightText = std::to_string(analysis::ChartDesign::kHeight), colourText, toleranceText = "10";
    args.Option("--chart-height", heightText);
    const bool picked = args.Option("--colour", colourText);
    args.Option("--tolerance", toleranceText);
    const bool replace = args.Flag("--replace");
    const MessageTable messages = TakeMessages(args);
    Profile state;
    // The order of these two calls fixes the order on the command line: the stage file, then the
    // picture.
    const std::string file = args.Positional();
    const std::string picture = args.Positional();
    args.Done();

    int height = 0;
    double tolerance = 0;
    // Unreadable numbers are turned from Error into a usage error here, so they end with status 2
    // like other wrong options.
    try {
        height = StrToInt(heightText);
        tolerance = static_cast<double>(StrToFloat(toleranceText));
    } catch (const Error&) {
        args.Fail();
    }
    if (height < 1 || height > 32767) args.Fail();
    if (picked && !std::regex_match(colourText, std::regex("#[0-9A-Fa-f]{6}"))) args.Fail();

    const std::string document = ReadStage(file);
    ParseProfile(state, document);

    const std::unique_ptr<QGuiApplication> app = StartOffscreenApplication();
    const QImage pictureImage = PictureFile(picture).Load();
    view::TraceOptions options;
    // The pattern above has left exactly six hex digits, so stoul cannot throw. "#FF8000" gives
    // 0xFF8000, and with the opaque alpha 0xFFFF8000.
    if (picked) options.colour = 0xff000000u | static_cast<QRgb>(std::stoul(colourText.substr(1), nullptr, 16));
    options.tolerance = tolerance;
    options.append = !replace;
    // This has to run before TraceSections: it fills options.masked with the boxes of the axis
    // labels when the picture is calibrated automatically, and empties it otherwise.
    const view::OverlaySettings fields = placement.For(pictureImage, messages, &options.masked);
    const view::TracedProfile traced = view::TraceSections(pictureImage, view::ReadOverlayFields(fields),
                                                           QSize(analysis::ChartDesign::kWidth, height), state,
                                                           messages, options);
    if (traced.tolerance > tolerance)
        std::fprintf(stderr, "%s: the tolerance was raised to %s m, so that 1000 sections follow the picture\n",
                     picture.c_str(), FloatToStr(static_cast<Extended>(traced.tolerance)).c_str());
    const EditResult result = ApplyTrace(document, state, traced.profile, !replace);
    // An in-place run that changes nothing leaves the file unwritten. With another output the text
    // is written even so, and the document as read stands in when the edit gives none.
    if (result.Changed() || !output.inPlace) WriteDocument(output, file, result.document.value_or(document));
    return 0;
}

} // namespace qex::cli
