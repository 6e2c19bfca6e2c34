// A main window started headless with scripted answers to its questions, its widgets reached by
// their role names.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "io/settings.h"
#include "io/windows1252.h"

namespace qex::testing {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The settings file of a test's window: the user's, since no test leaves one beside the executable.
inline std::string SettingsPath() { return SettingsFilePath(); }
inline std::string PortableSettingsPath() { return ExecutableFolder() + kSettingsFileName; }

// The window's outer bounds as the settings hold them: its client area in the designed frame.
inline QRect OuterBounds(const QWidget& window) { return window.geometry().marginsAdded(QMargins(4, 30, 4, 4)); }

inline std::string Text(QLabel* label) { return label->text().toStdString(); }

// A stage with a profile and a route, CR LF line breaks.
inline const std::string kStage = "<stage>\r\n"
                                  "    <profile>\r\n"
                                  "        <start altitude=\"1000\" />\r\n"
                                  "        <section length=\"10\" slope=\"5\" />\r\n"
                                  "        <section length=\"20\" slope=\"-2\" />\r\n"
                                  "    </profile>\r\n"
                                  "    <top>\r\n"
                                  "        <point x=\"100\" y=\"200\" />\r\n"
                                  "        <point x=\"110,5\"  y=\"190\" />\r\n"
                                  "    </top>\r\n"
                                  "    <isolated_buildings>\r\n"
                                  "    </isolated_buildings>\r\n"
                                  "</stage>\r\n";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(configHome.isValid());
        // Each test has a configuration folder of its own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
        QDir(configHome.path()).mkpath(QStringLiteral("qex-profiler"));
        QFile::remove(QString::fromStdString(PortableSettingsPath()));
        SetErrorPresenter([this](QWidget*, const std::string& message) { errors.push_back(message); });
    }

    void TearDown() override {
        if (window) {
            window->Prompts.unsavedChanges = [](QWidget*, const QString&) { return WindowPrompts::Unsaved::Discard; };
            window->close();
        }
        window.reset();
        QFile::remove(QString::fromStdString(PortableSettingsPath()));
        SetErrorPresenter(nullptr);
    }

    std::string Path(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    // a.xml holds kStage and b.xml the same stage starting at 2000 m; returns b's text.
    std::string WriteTwoStages() {
        std::string second = kStage;
        second.replace(second.find("1000"), 4, "2000");
        WriteAll(Path("a.xml"), kStage);
        WriteAll(Path("b.xml"), second);
        return second;
    }

    void Start(std::vector<std::string> arguments = {}) {
        window = std::make_unique<MainWindow>(std::move(arguments));
        window->Prompts.message = [this](QWidget*, const std::string& text) { messages.push_back(text); };
        window->Prompts.confirmOverwrite = [this](QWidget*, const std::string& text) {
            questions.push_back(text);
            return Next(overwriteAnswers, false);
        };
        window->Prompts.unsavedChanges = [this](QWidget*, const QString& text) {
            questions.push_back(text.toStdString());
            return Next(unsavedAnswers, WindowPrompts::Unsaved::Cancel);
        };
        window->Prompts.openStage = [this](QWidget*, const QString&) {
            return Next(chosenFiles, std::optional<QString>());
        };
        window->Prompts.saveStageAs = [this](QWidget*, const QString&) {
            return Next(chosenFiles, std::optional<QString>());
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window sized so that the chart is the designed 1063 x 400, whatever the layouts
    // around it take.
    void StartAtDesignSize(std::vector<std::string> arguments = {}) {
        Start(std::move(arguments));
        window->resize(window->size() + QSize(1063, 400) - window->ChartWidget()->size());
        QApplication::processEvents();
        ASSERT_EQ(window->ChartWidget()->size(), QSize(1063, 400));
    }

    // Layouts settle over a few turns of the event loop, from the changed widget up to the window.
    static void SettleLayouts() {
        for (int turn = 0; turn < 4; ++turn) QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // The widget of that role in the window (or in root); a missing one fails the test.
    template <typename T = QWidget>
    T* Get(const char* name, QWidget* root = nullptr) const {
        QWidget* in = root ? root : window.get();
        T* found = in->objectName() == QLatin1String(name) ? qobject_cast<T*>(in) : in->findChild<T*>(name);
        if (!found) throw std::runtime_error(std::string("no widget ") + name);
        return found;
    }

    // The document as the stage file holds it.
    std::string Document() const { return Utf8ToWindows1252(window->Pane()->Document()); }

    void SetPath(const std::string& path) { Get<QComboBox>("pathBox")->setEditText(QString::fromStdString(path)); }

    // A mouse event on the chart with the given buttons held.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent event(type, at, window->ChartWidget()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(window->ChartWidget(), &event);
    }

    template <typename T>
    static T Next(std::deque<T>& answers, T fallback) {
        if (!answers.empty()) {
            fallback = std::move(answers.front());
            answers.pop_front();
        }
        return fallback;
    }

    QTemporaryDir folder;
    QTemporaryDir configHome;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> errors, messages, questions;
    std::deque<bool> overwriteAnswers;
    std::deque<WindowPrompts::Unsaved> unsavedAnswers;
    std::deque<std::optional<QString>> chosenFiles;
};

} // namespace qex::testing
