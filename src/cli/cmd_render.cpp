#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QFile>

#include "analysis/chart_design.h"
#include "analysis/stage_name.h"
#include "cli/cli_common.h"
#include "cli/offscreen_application.h"
#include "cli/picture_file.h"
#include "io/atomic_file.h"
#include "io/windows1252.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "view/chart_export.h"
#include "view/chart_view.h"

namespace qex::cli {
namespace {

struct ChartSize {
    int width = analysis::ChartDesign::kWidth;
    int height = analysis::ChartDesign::kHeight;
};

// Two bitmaps of this size are held at once (4 bytes a pixel): at most 2 GiB.
constexpr int kMaxChartSide = 16384;
constexpr long kMaxChartPixels = 256000000;

ChartSize ParseSize(const std::string& text, const Args& args) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) args.Fail();
    const ChartSize size{StrToInt(text.substr(0, x)), StrToInt(text.substr(x + 1))};
    if (size.width < 1 || size.height < 1) args.Fail();
    if (size.width > kMaxChartSide || size.height > kMaxChartSide ||
        static_cast<long>(size.width) * size.height > kMaxChartPixels) {
        throw Error("The chart size " + text + " exceeds " + std::to_string(kMaxChartSide) +
                    " pixels a side or 256 megapixels in all");
    }
    return size;
}

// A label that the redraw did not reach keeps the caption of a freshly started window.
std::string Caption(const std::optional<std::string>& readout, const char* designCaption) {
    return readout ? *readout : designCaption;
}

} // namespace

int RunRender(Args& args) {
    std::string out, sizeText, cursorText = "0", picture;
    if (!args.Option("-o", out) || out.empty()) args.Fail();
    const bool sized = args.Option("--size", sizeText);
    const bool showCheckpoints = !args.Flag("--no-checkpoints");
    const bool slopeColours = args.Flag("--slope-colours");
    const bool fit = args.Flag("--fit");
    args.Option("--cursor", cursorText);
    const bool overlay = args.Option("--overlay", picture);
    std::string cutX = "0", cutY = "0", stretchX = "1", stretchY = "1", yOffset = "0";
    args.Option("--cut-x", cutX);
    args.Option("--cut-y", cutY);
    args.Option("--stretch-x", stretchX);
    args.Option("--stretch-y", stretchY);
    args.Option("--y-offset", yOffset);
    const MessageTable messages = TakeMessages(args);
    const std::string file = args.Positional();
    args.Done();
    const ChartSize size = sized ? ParseSize(sizeText, args) : ChartSize{};

    const std::optional<view::PictureType> type = view::PictureTypeOf(QFile::decodeName(out.c_str()));
    if (!type) throw Error("Cannot write " + out + ": the name ends in neither .png nor .svg");
    const std::string document = ReadStage(file);
    Profile profile;
    ParseProfile(profile, document);
    const std::int32_t cursorX = StrToInt(cursorText);

    // Fonts need a GUI application.
    const std::unique_ptr<QGuiApplication> app = StartOffscreenApplication();
    // The chart draws no picture that is not there; here a missing one is an error, and the
    // picture is read once before, so that a fault names the path as given.
    std::optional<PictureFile> overlayPicture;
    if (overlay) overlayPicture.emplace(picture).Load();

    view::ChartView chart;
    chart.SetCursorX(cursorX);
    chart.SetViewReady();
    chart.SetSlopeColours(slopeColours);
    chart.SetFitToStage(fit);
    chart.Overlay() = {overlay,
                       overlayPicture ? overlayPicture->QtPath() : QString(),
                       QString::fromStdString(cutX),
                       QString::fromStdString(cutY),
                       QString::fromStdString(stretchX),
                       QString::fromStdString(stretchY),
                       QString::fromStdString(yOffset)};
    const view::ProfileReadouts readouts = chart.Resize(profile, messages, size.width, size.height, showCheckpoints);

    const QByteArray encoded =
        view::EncodeChart(chart, *type, QString::fromStdString(Windows1252ToUtf8(analysis::StageName(document))));
    WriteFileAtomically(out, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));

    const std::string text = Caption(readouts.endAltitude, view::kAltitudeReadoutCaption) + "\n" +
                             Caption(readouts.totalDistance, view::kDistanceReadoutCaption) + "\n" +
                             Caption(readouts.cursorAltitude, view::kAltitudeReadoutCaption) + "\n" +
                             Caption(readouts.cursorDistance, view::kDistanceReadoutCaption) + "\n";
    PrintOutput(text);
    return 0;
}

} // namespace qex::cli
