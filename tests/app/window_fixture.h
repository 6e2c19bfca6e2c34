// A main window started headless with scripted answers to its questions.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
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
        window = std::make_unique<TForm1>(std::move(arguments));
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

    // The chart then is the designed 1063 x 400 whatever frame the platform draws.
    void StartAtDesignSize(std::vector<std::string> arguments = {}) {
        Start(std::move(arguments));
        window->resize(1065, 757);
        ASSERT_EQ(window->Image1->size(), QSize(1063, 400));
    }

    // The document as the stage file holds it.
    std::string Document() const { return Utf8ToWindows1252(window->Memo1->Document()); }

    void SetPath(const std::string& path) { window->FileComboBox->setEditText(QString::fromStdString(path)); }

    // A mouse event on the chart with the given buttons held.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent event(type, at, window->Image1->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(window->Image1, &event);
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
    std::unique_ptr<TForm1> window;
    std::vector<std::string> errors, messages, questions;
    std::deque<bool> overwriteAnswers;
    std::deque<WindowPrompts::Unsaved> unsavedAnswers;
    std::deque<std::optional<QString>> chosenFiles;
};

} // namespace qex::testing
