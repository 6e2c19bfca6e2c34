/*
 * Draws a stage's profile without a window and saves the picture. Arguments are checked and the
 * stage parsed before the GUI application starts; the optional overlay is loaded after that. The
 * chart is then fully configured, and Resize is the step that receives the profile and returns the
 * read-outs. The picture is written before these are printed, so a failed write leaves no
 * read-outs on standard output.
 */
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>

#include "analysis/chart_design.h"
#include "analysis/stage_name.h"
#include "cli/cli_common.h"
#include "cli/offscreen_application.h"
#include "cli/overlay_placement.h"
#include "cli/picture_file.h"
#include "cli/picture_output.h"
#include "io/atomic_file.h"
#include "io/windows1252.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "view/chart_export.h"
#include "view/chart_view.h"

namespace qex::cli {
namespace {

// A label that the redraw did not reach keeps the caption of a freshly started window.
std::string Caption(const std::optional<std::string>& readout, const char* designCaption) {
    return readout ? *readout : designCaption;
}

} // namespace

int RunRender(Args& args) {
    std::string out, sizeText, cursorText = "0", picture;
    // The picture needs a named file, as its extension also selects the format.
    if (!args.Option("-o", out) || out.empty()) args.Fail();
    const bool sized = args.Option("--size", sizeText);
    const bool showCheckpoints = !args.Flag("--no-checkpoints");
    const bool slopeColours = args.Flag("--slope-colours");
    const bool fit = args.Flag("--fit");
    args.Option("--cursor", cursorText);
    const bool overlay = args.Option("--overlay", picture);
    const OverlayPlacementOptions placement(args);
    const MessageTable messages = TakeMessages(args);
    const std::string file = args.Positional();
    args.Done();
    const PictureSize size = sized ? ParsePictureSize(sizeText, args)
                                   : PictureSize{analysis::ChartDesign::kWidth, analysis::ChartDesign::kHeight};

    // The type is settled from the name before the stage is read or anything is drawn.
    const view::PictureType type = OutputPictureType(out);
    const std::string document = ReadStage(file);
    Profile profile;
    ParseProfile(profile, document);
    const std::int32_t cursorX = StrToInt(cursorText);

    // Fonts need a GUI application.
    const std::unique_ptr<QGuiApplication> app = StartOffscreenApplication();
    // The chart draws no picture that is not there; here a missing one is an error, and the
    // picture is read once before, so that a fault names the path as given.
    std::optional<PictureFile> overlayPicture;
    QImage pictureImage;
    // The PictureFile is kept in the outer variable because its QtPath is needed again when the
    // chart is set up.
    if (overlay) pictureImage = overlayPicture.emplace(picture).Load();

    view::ChartView chart;
    chart.SetCursorX(cursorX);
    chart.SetViewReady();
    chart.SetSlopeColours(slopeColours);
    chart.SetFitToStage(fit);
    if (overlay) {
        // This assigns the whole overlay, so enabled and path must be set after it or they would
        // be overwritten.
        chart.Overlay() = placement.For(pictureImage, messages);
        chart.Overlay().enabled = true;
        chart.Overlay().path = overlayPicture->QtPath();
    }
    chart.SetTitle(QString::fromStdString(Windows1252ToUtf8(analysis::StageName(document))));
    // Comes after the setters, so that cursor, colours, fit, overlay and title are in place when
    // the chart gets its profile and size.
    const view::ProfileReadouts readouts = chart.Resize(profile, messages, size.width, size.height, showCheckpoints);

    const QByteArray encoded = view::EncodeChart(chart, type);
    // The length is passed explicitly because PNG data contains zero bytes, at which a C string
    // would end.
    WriteFileAtomically(out, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));

    // Four lines in fixed order: end altitude, total distance, cursor altitude, cursor distance. A
    // missing value still fills its line with the caption, so the positions hold.
    const std::string text = Caption(readouts.endAltitude, view::kAltitudeReadoutCaption) + "\n" +
                             Caption(readouts.totalDistance, view::kDistanceReadoutCaption) + "\n" +
                             Caption(readouts.cursorAltitude, view::kAltitudeReadoutCaption) + "\n" +
                             Caption(readouts.cursorDistance, view::kDistanceReadoutCaption) + "\n";
    PrintOutput(text);
    return 0;
}

} // namespace qex::cli
