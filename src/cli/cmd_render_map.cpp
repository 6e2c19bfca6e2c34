/*
 * Draws the route of one stage file to a picture file without a window. The options, the picture
 * size and the output type are settled before the stage file is read. The route and, when a cursor
 * is asked for, the total distance are both read from the same text, and the encoded picture is
 * written in one step at the end.
 */
#include <memory>
#include <optional>
#include <string>

#include "analysis/route_map.h"
#include "cli/cli_common.h"
#include "cli/offscreen_application.h"
#include "cli/picture_output.h"
#include "io/atomic_file.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "view/map_view.h"

namespace qex::cli {

int RunRenderMap(Args& args) {
    std::string out, sizeText = "800x600", cursorText;
    if (!args.Option("-o", out) || out.empty()) args.Fail();
    args.Option("--size", sizeText);
    const bool flip = args.Flag("--flip-y");
    const bool cursor = args.Option("--cursor-km", cursorText);
    const MessageTable messages = TakeMessages(args);
    const std::string file = args.Positional();
    args.Done();
    const PictureSize size = ParsePictureSize(sizeText, args);
    const view::PictureType type = OutputPictureType(out);

    const std::string document = ReadStage(file);
    analysis::RouteMap route = analysis::ReadRouteMap(document);
    if (!route.Drawable()) throw Error(file + ": " + analysis::RouteFaultMessage(route, messages));
    std::optional<double> km;
    double total = 0;
    if (cursor) {
        // Text that is no number raises Error here, so it ends in a message and status 1, not in
        // the usage line.
        km = static_cast<double>(StrToFloat(cursorText));
        Profile profile;
        ParseProfile(profile, document);
        total = static_cast<double>(profile.Cumulative.TotalDistance);
        // The negated test also turns away a NaN total, which total <= 0 would let through.
        if (!(total > 0)) throw Error(file + ": " + MessagePart(messages[MsgAlignFaults], 1));
    }

    // Fonts need a GUI application.
    const std::unique_ptr<QGuiApplication> app = StartOffscreenApplication();
    view::MapView map;
    map.SetFlipY(flip);
    map.Resize(size.width, size.height);
    // The route is moved away here, so Drawable and the fault message have to be asked for
    // earlier.
    map.SetRoute(std::move(route), {});
    map.SetCursor(km, total);
    const QByteArray encoded = view::EncodeMap(map, type);
    WriteFileAtomically(out, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
    return 0;
}

} // namespace qex::cli
