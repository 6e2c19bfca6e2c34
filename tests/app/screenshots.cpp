// Screenshots of the real window under an X server and its window manager: every page, both
// dialogs of the stage tools and the import and trace dialogs, with slope colours, fit chart
// and a range read-out on, and the race-book stages of a folder beside the climbs' page, whole,
// zoomed by Ctrl+wheel and fitted to a climb; in one language at the screen's size. Run by
// scripts/screenshots.sh.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/chart_image.h"
#include "app/document_pane.h"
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

// A stage of sections climbing and falling in turn, its route winding over the map in points
// with a checkpoint marker after every markerEvery points (and a tag in the profile for each),
// and a few buildings beside it.
std::string RouteStage(int sections, int points, int markerEvery) {
    std::string s = "<stage>\r\n  <profile>\r\n    <start altitude=\"400\" />\r\n";
    // as many tags as the route has markers, spread over the profile
    const int tags = (points - 2) / markerEvery, every = std::max(1, sections / (tags + 1));
    for (int i = 0; i < sections; ++i) {
        if (i > 0 && i % every == 0 && i / every <= tags) s += "    <checkpoint />\r\n";
        const int slope = (i / 4) % 2 == 0 ? 2 + i % 5 : -(2 + i % 5);
        s += "    <section length=\"" + std::to_string(2 + i % 3) + "\" slope=\"" + std::to_string(slope) + "\" />\r\n";
    }
    s += "  </profile>\r\n  <top>\r\n";
    for (int i = 0; i < points; ++i) {
        const double t = 6.2832 * i / (points - 1);
        const double x = 1000 * t + 600 * std::sin(2 * t), y = 900 * std::sin(t) + 300 * std::cos(3 * t);
        s += "    <p x=\"" + std::to_string(int(x)) + "\" y=\"" + std::to_string(int(y)) + "\" />\r\n";
        if (i > 0 && i < points - 1 && i % markerEvery == 0) s += "    <checkpoint />\r\n";
    }
    s += "  </top>\r\n  <isolated_buildings>\r\n";
    for (int b = 0; b < 12; ++b)
        s += "    <b x=\"" + std::to_string(500 * b) + "\" y=\"" + std::to_string(b % 2 ? 1100 : -1000) + "\" />\r\n";
    return s + "  </isolated_buildings>\r\n</stage>\r\n";
}

// The map page beside the chart with the cursor a third into the stage.
void ShootMap(qex::MainWindow& window, QTabWidget* pages, const std::string& stage, const QString& name) {
    window.Pane()->ReplaceDocument(stage);
    pages->setCurrentIndex(pages->indexOf(Find<QWidget>(&window, "mapPage")));
    auto* chart = window.ChartWidget();
    const QPoint at(chart->width() / 3, chart->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, chart->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(chart, &press);
    Shoot(name);
}

// Each stage of the folder with the climbs' page: whole, with its altitudes zoomed by Ctrl+wheel,
// and fitted to its last climb by a click on the table's row.
void ShootRaceBook(qex::MainWindow& window, QTabWidget* pages, const QString& folder) {
    pages->setCurrentIndex(pages->indexOf(Find<QWidget>(&window, "climbsPage")));
    auto* chart = window.ChartWidget();
    auto* table = Find<QTableWidget>(&window, "climbsTable");
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        std::ifstream in(file.filePath().toStdString(), std::ios::binary);
        window.Pane()->ReplaceDocument(std::string(std::istreambuf_iterator<char>(in), {}));
        const QPoint middle(chart->width() / 2, chart->height() / 2);
        QMouseEvent fit(QEvent::MouseButtonDblClick, middle, chart->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(chart, &fit); // the whole stage, not the last one's zoom
        const QString name = QStringLiteral("race-") + file.completeBaseName();
        Shoot(name);
        const QPointF at(chart->width() / 2, chart->height() / 2);
        QWheelEvent wheel(at, chart->mapToGlobal(at), {}, {0, 2 * 120}, Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
        Shoot(name + QStringLiteral("-zoomed"));
        if (table->rowCount() == 0) continue;
        QTableWidgetItem* last = table->item(table->rowCount() - 1, 0);
        const QPoint cell = table->visualItemRect(last).center();
        QMouseEvent press(QEvent::MouseButtonPress, cell, table->viewport()->mapToGlobal(cell), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, cell, table->viewport()->mapToGlobal(cell), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &press);
        QApplication::sendEvent(table->viewport(), &release);
        Shoot(name + QStringLiteral("-last-climb"));
    }
}

} // namespace

// Arguments: the output folder, the language index, a GPX track, an overlay picture and a folder
// of race-book stages.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: app_screenshots OUTFOLDER LANGUAGE TRACK.gpx PICTURE STAGEFOLDER\n");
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
    const char* names[] = {"general", "stage", "overlay", "map", "climbs"};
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
    window.findChild<QWidget*>("traceDialog")->hide();
    // The program's own chart as the picture: 0 km at column 50, 3 columns per km, 0 m at row 320.
    Find<QPushButton>(&window, "calibrateButton")->click();
    auto* calibration = Find<QWidget>(&window, "calibrationDialog");
    const char* references[][2] = {{"distance1Pixel", "50"}, {"distance1Value", "0"}, {"distance2Pixel", "590"},
                                   {"distance2Value", "180"}, {"altitude1Pixel", "320"}, {"altitude1Value", "0"},
                                   {"altitude2Pixel", "120"}, {"altitude2Value", "2000"}};
    for (const auto& [field, text] : references) Find<QLineEdit>(calibration, field)->setText(QString::fromUtf8(text));
    Find<QPushButton>(calibration, "applyButton")->click();
    Shoot(QStringLiteral("dialog-calibrate"));
    calibration->hide();
    // A race-book picture with its altitude labels inside the plot, calibrated from its own labels
    // and traced over the whole profile.
    const QString labelled = QFileInfo(picture).dir().filePath(QStringLiteral("finish.axes-inside.jpg"));
    window.Prompts.openPicture = [labelled](QWidget*, const QString&, const QString&) {
        return std::optional<QString>(labelled);
    };
    Find<QToolButton>(&window, "choosePictureButton")->click();
    Find<QPushButton>(&window, "calibrateButton")->click();
    Find<QPushButton>(calibration, "autoCalibrateButton")->click();
    Shoot(QStringLiteral("dialog-calibrate-automatic"));
    Find<QPushButton>(calibration, "applyButton")->click();
    calibration->hide();
    Find<QPushButton>(&window, "traceButton")->click();
    auto* trace = window.findChild<QWidget*>("traceDialog");
    Find<QAbstractButton>(trace, "replaceOption")->click();
    Shoot(QStringLiteral("dialog-trace-labelled"));
    trace->hide();
    Find<QAbstractButton>(&window, "drawPictureBox")->click();
    ShootMap(window, pages, RouteStage(10, 40, 13), QStringLiteral("map-small-stage"));
    ShootMap(window, pages, RouteStage(400, 20000, 2000), QStringLiteral("map-large-stage"));
    ShootRaceBook(window, pages, QString::fromLocal8Bit(argv[5]));
    // The smallest window this language allows.
    window.resize(1, 1);
    Shoot(QStringLiteral("smallest"));
    window.Prompts.unsavedChanges = [](QWidget*, const QString&) { return qex::WindowPrompts::Unsaved::Discard; };
    window.close();
    return 0;
}
