// Any bytes as a document, parsed and drawn at a small size with any cursor column: the
// background, the redraw and the read-outs never crash or misbehave.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/messages.h"
#include "model/profile_parser.h"
#include "view/chart_view.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_render";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: destroyed among the exit handlers it would reach into
    // the font cache's thread storage, which is gone by then.
    static const QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qex::Profile profile; // free slots keep stale values across runs, as in the editor
    static qex::MessageTable messages = [] {
        qex::MessageTable m;
        m.FillDefaults();
        return m;
    }();
    static qex::view::ChartView chart = [] {
        qex::view::ChartView c;
        c.SetViewReady();
        return c;
    }();
    if (size < 4) return 0;
    // Two bytes the cursor column, one the width and the check boxes, one the height.
    chart.SetCursorX(static_cast<std::int16_t>(data[0] | data[1] << 8));
    chart.SetSlopeColours((data[2] & 2) != 0);
    const int width = 1 + data[2] % 160, height = 1 + data[3] % 120;
    const std::string_view document(reinterpret_cast<const char*>(data + 4), size - 4);
    qex::ParseProfile(profile, document);
    chart.Resize(profile, messages, width, height, (data[2] & 1) != 0);
    const QImage& image = chart.Image1();
    if (image.width() != width || image.height() != height) __builtin_trap();
    return 0;
}
