// Where the window keeps its settings, and that a settings file it cannot write never keeps it open.
#include <QCheckBox>
#include <QComboBox>
#include <filesystem>

#include "app/window_geometry.h"
#include "io/settings.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

using SettingsTest = WindowTest;

// Settings location x whether it can be written: what the window reads and where it writes.
TEST_F(SettingsTest, ReadAndWrittenInOnePlace) {
    const std::string config = configHome.path().toStdString() + "/qex-profiler/qex_profiler.ini";
    const struct {
        const char* name;
        bool portable;     // a settings file beside the executable
        bool configFolder; // the configuration folder exists already
    } cases[] = {
        {"portable copy", true, true},
        {"user's folder", false, true},
        {"user's folder, created at close", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(configHome.path().toStdString() + "/qex-profiler");
        if (c.configFolder) std::filesystem::create_directory(configHome.path().toStdString() + "/qex-profiler");
        const std::string read = c.portable ? PortableSettingsPath() : config;
        if (c.configFolder || c.portable) WriteAll(read, "[main]\r\nSelLanguage=0\r\nShowCheckpoints=0\r\n");
        Start();
        EXPECT_EQ(Get<QComboBox>("languageBox")->currentIndex(), c.configFolder || c.portable ? 0 : 1);
        Get<QCheckBox>("showCheckpointsBox")->setChecked(true);
        ASSERT_TRUE(window->close());
        EXPECT_NE(ReadAll(read).find("ShowCheckpoints=1"), std::string::npos);
        EXPECT_EQ(std::filesystem::exists(c.portable ? config : PortableSettingsPath()), false);
        EXPECT_TRUE(errors.empty());
        window.reset();
        std::filesystem::remove(PortableSettingsPath());
    }
}

// The configuration folder is read-only: the close reports the failed write once and still closes.
TEST_F(SettingsTest, AnUnwritableSettingsFileDoesNotKeepTheWindowOpen) {
    const std::string folder = configHome.path().toStdString() + "/qex-profiler";
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    // Root writes into a read-only folder; a folder in the file's place stops it as well.
    if (::geteuid() == 0) {
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
        std::filesystem::create_directory(folder + "/qex_profiler.ini");
        std::filesystem::permissions(folder, std::filesystem::perms(0555));
    }
    Start();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Unable to write to " + folder + "/qex_profiler.ini", 0), 0u) << errors[0];
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
}

std::string Bounds(int left, int top, int height, int width) {
    return "FormLeft=" + std::to_string(left) + "\r\nFormTop=" + std::to_string(top) +
           "\r\nFormHeight=" + std::to_string(height) + "\r\nFormWidth=" + std::to_string(width) + "\r\n";
}

QRect SettingsBounds(const std::string& path) {
    const Settings s = ReadSettings(path);
    return QRect(s.FormLeft, s.FormTop, s.FormWidth, s.FormHeight);
}

// Start, close, start, close: the four values stay as they were, although the platform's frame
// (2 px all round here) is not the designed one.
TEST_F(SettingsTest, PositionAndSizeSurviveRestarts) {
    WriteAll(SettingsPath(), "[main]\r\n" + Bounds(10, 20, 634, 1008));
    for (int run = 0; run < 2; ++run) {
        Start();
        ASSERT_NE(window->frameGeometry(), window->geometry());
        EXPECT_EQ(OuterBounds(*window), QRect(10, 20, 1008, 634));
        ASSERT_TRUE(window->close());
        window.reset();
        EXPECT_EQ(SettingsBounds(SettingsPath()), QRect(10, 20, 1008, 634)) << "after run " << run;
    }
}

// Settings files with absurd, negative, off-screen or unreadable bounds x the outer bounds the
// window gets on the two test screens (1920 x 1080 primary, 1280 x 1024 right of it); what the
// window had is written back at close.
TEST_F(SettingsTest, BoundsAreFittedToTheScreens) {
    Start();
    const QSize minimum = window->minimumSizeHint().grownBy(QMargins(4, 30, 4, 4));
    ASSERT_TRUE(window->close());
    window.reset();
    const struct {
        const char* name;
        std::string keys;
        QRect expected;
    } cases[] = {
        {"designed", Bounds(0, 0, 791, 1073), {0, 0, 1073, 791}},
        {"huge size", Bounds(0, 0, 2147483647, 2147483647), {0, 0, 1920, 1080}},
        {"negative size", Bounds(0, 0, -2147483647 - 1, -2147483647 - 1), {QPoint(0, 0), minimum}},
        {"below the minimum", Bounds(50, 60, 300, 400), {QPoint(50, 60), minimum}},
        {"huge position", Bounds(2147483647, 2147483647, 791, 1073), {0, 0, 1073, 791}},
        {"negative position", Bounds(-2147483647 - 1, -5000, 791, 1073), {0, 0, 1073, 791}},
        {"partly off the left edge", Bounds(-100, 50, 700, 1000), {0, 50, 1000, 700}},
        {"partly below the bottom", Bounds(100, 900, 700, 1000), {100, 380, 1000, 700}},
        {"on the second screen", Bounds(2000, 100, 700, 1000), {2000, 100, 1000, 700}},
        {"mostly on the second screen", Bounds(1800, 0, 700, 1000), {1920, 0, 1000, 700}},
        {"larger than the second screen", Bounds(1920, 0, 3000, 3000), {1920, 0, 1280, 1024}},
        {"everything huge", Bounds(2147483647, 2147483647, 2147483647, 2147483647), {0, 0, 1920, 1080}},
        {"junk", "FormLeft=left\r\nFormTop=0x\r\nFormHeight=\r\nFormWidth=1e9\r\n", {0, 0, 1073, 791}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(SettingsPath(), "[main]\r\n" + c.keys);
        Start();
        EXPECT_EQ(OuterBounds(*window), c.expected);
        ASSERT_TRUE(window->close());
        window.reset();
        EXPECT_EQ(SettingsBounds(SettingsPath()), c.expected);
    }
}

// A screen smaller than the window's minimum: the minimum wins, and the window starts at that
// screen's top-left corner.
TEST(FitToScreens, TheMinimumWinsOverASmallerScreen) {
    const QSize minimum(980, 600);
    const std::vector<QRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 800, 480}};
    const struct {
        const char* name;
        WindowBounds wanted;
        QRect expected;
    } cases[] = {
        {"smaller than both", {2000, 100, 400, 300}, {1920, 0, 980, 600}},
        {"as large as the primary", {2000, 100, 1920, 1080}, {1920, 0, 980, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitToScreens(c.wanted, screens, 0, minimum), c.expected);
    }
}

} // namespace
} // namespace qex::testing
