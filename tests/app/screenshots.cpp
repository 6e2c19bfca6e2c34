// Screenshots of the real window under an X server and its window manager: every page, both
// dialogs of the stage tools and the import and trace dialogs, with slope colours, fit chart
// and a range read-out on, in one language at the screen's size. Run by scripts/screenshots.sh.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <fstream>

#include "app/chart_image.h"
#include "app/main_window.h"

namespace {

QString outFolder, prefix;

void Settle() {
    for (int turn = 0; turn < 20; ++turn) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// The whole screen as the X server shows it, frames of the window manager included.
void Shoot(const QString& name) {
    Settle();
    const QString file = QDir(outFolder).filePath(prefix + name + QStringLiteral(".png"));
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    std::printf("%s\n", qPrintable(file));
}

template <typename T>
T* Find(QWidget* root, const char* name) {
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no widget %s\n", name);
        std::exit(1);
    }
    return found;
}

// Shoots the modal dialog that clicking button opens, then closes it.
void ShootDialog(QAbstractButton* button, const QString& name) {
    QTimer::singleShot(300, [name] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        Shoot(name);
        dialog->close();
    });
    button->click();
}

void ShiftDrag(qex::ChartImage* chart, int from, int to) {
    const auto send = [chart](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x) {
        const QPoint at(x, chart->height() / 2);
        QMouseEvent event(type, at, chart->mapToGlobal(at), button, held, Qt::ShiftModifier);
        QApplication::sendEvent(chart, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}

} // namespace

// Arguments: the output folder, the language index, a GPX track and an overlay picture.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: app_screenshots OUTFOLDER LANGUAGE TRACK.gpx PICTURE\n");
        return 2;
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    outFolder = QString::fromLocal8Bit(argv[1]);
    const int language = std::atoi(argv[2]);
    const QString track = QString::fromLocal8Bit(argv[3]), picture = QString::fromLocal8Bit(argv[4]);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    prefix = QStringLiteral("%1x%2-%3-").arg(screen.width()).arg(screen.height()).arg(language == 0 ? "de" : "en");
    QDir(config.path()).mkpath(QStringLiteral("qex-profiler"));
    std::ofstream(QDir(config.path()).filePath(QStringLiteral("qex-profiler/qex_profiler.ini")).toStdString())
        << "[main]\r\nSelLanguage=" << language << "\r\nSlopeColours=1\r\nFitChart=1\r\nFormLeft=0\r\nFormTop=0\r\n"
        << "FormWidth=" << screen.width() << "\r\nFormHeight=" << screen.height() << "\r\n";

    qex::MainWindow window({});
    window.Prompts.openGpsTrack = [track](QWidget*, const QString&) { return std::optional<QString>(track); };
    window.Prompts.openPicture = [picture](QWidget*, const QString&, const QString&) {
        return std::optional<QString>(picture);
    };
    window.show();
    Settle();
    auto* chart = window.ChartWidget();
    ShiftDrag(chart, chart->width() / 5, chart->width() / 3);
    auto* pages = Find<QTabWidget>(&window, "pages");
    const char* names[] = {"general", "stage", "overlay"};
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        Shoot(QStringLiteral("page-") + names[page]);
    }
    pages->setCurrentIndex(0);
    ShootDialog(Find<QPushButton>(&window, "newPointButton"), QStringLiteral("dialog-new-point"));
    ShootDialog(Find<QPushButton>(&window, "aboutButton"), QStringLiteral("dialog-about"));
    ShootDialog(Find<QPushButton>(&window, "importGpsButton"), QStringLiteral("dialog-gps-import"));
    pages->setCurrentIndex(2);
    Find<QToolButton>(&window, "choosePictureButton")->click();
    Find<QAbstractButton>(&window, "drawPictureBox")->click();
    Find<QPushButton>(&window, "traceButton")->click();
    Shoot(QStringLiteral("dialog-trace"));
    // The smallest window this language allows.
    window.findChild<QWidget*>("traceDialog")->hide();
    window.resize(1, 1);
    Shoot(QStringLiteral("smallest"));
    window.close();
    return 0;
}
