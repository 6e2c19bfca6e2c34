#include "cli/offscreen_application.h"

#include <cstdio>

namespace qex::cli {
namespace {

// Qt's own diagnostics (a missing runtime folder and the like) would mix with the messages;
// only its critical ones are shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

std::unique_ptr<QGuiApplication> StartOffscreenApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    // The application keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "qex-profiler-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace qex::cli
