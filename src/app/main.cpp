// The editor's entry point: the application, its three windows and the message loop.
#include <QApplication>
#include <new>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/program_help.h"

namespace {

// The last line of defence: an error that escaped a handler ends only that event.
class EditorApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            qex::ShowErrorBox(activeWindow(), qex::kNotEnoughMemory);
        } catch (const std::exception& e) {
            qex::ShowErrorBox(activeWindow(), e.what());
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (qex::AnswerInfoOption(argc, argv)) return 0;
    EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qex-Profiler"));
    QApplication::setApplicationDisplayName(QString());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qexprofiler.QexProfiler"));
    QApplication::setWindowIcon(qex::ProgramIcon());
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    qex::MainWindow window(std::move(arguments));
    window.show();
    return QApplication::exec();
}
