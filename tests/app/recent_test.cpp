// Recent stages: the Load button's menu of the last ten stages loaded or saved.
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <filesystem>

#include "window_fixture.h"

namespace qex::testing {
namespace {

class RecentTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        second = WriteTwoStages();
        Start();
    }

    void Load(const std::string& path) {
        SetPath(path);
        QTest::mouseClick(Get<QToolButton>("loadButton"), Qt::LeftButton);
    }

    QMenu* Menu() const { return window->findChild<QMenu*>("recentMenu"); }

    // Reads each action's data, which holds the plain path; the caption doubles an ampersand. The
    // order is that of the menu, newest first.
    std::vector<std::string> Listed() const {
        std::vector<std::string> paths;
        for (QAction* action : Menu()->actions()) paths.push_back(action->data().toString().toStdString());
        return paths;
    }

    void Choose(const std::string& path) {
        // Returning with the trigger ends the loop at once. That matters because a choice reorders
        // the list or drops an entry, so the actions must not be walked any further.
        for (QAction* action : Menu()->actions())
            if (action->data().toString().toStdString() == path) return action->trigger();
        ADD_FAILURE() << path << " is not listed";
    }

    // Replaces the window by a new one, so whatever the menu lists afterwards must have been
    // stored outside the window.
    void Restart() {
        window->close();
        window.reset();
        Start();
    }

    std::string second;
};

TEST_F(RecentTest, LoadsAndSavesGoOnTopAndSurviveARestart) {
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Get<QToolButton>("loadButton")->menu(), Menu());
    EXPECT_FALSE(Menu()->isEnabled()) << "nothing loaded yet";
    Load(Path("a.xml"));
    Load(Path("b.xml"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{Path("b.xml"), Path("a.xml")}));
    Load(Path("a.xml"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{Path("a.xml"), Path("b.xml")}));
    // Saving b puts it on top; a load that finds no file changes nothing.
    Load(Path("b.xml"));
    Load(Path("a.xml"));
    SetPath(Path("b.xml"));
    overwriteAnswers = {true};
    QTest::mouseClick(Get<QToolButton>("saveButton"), Qt::LeftButton);
    EXPECT_EQ(Listed(), (std::vector<std::string>{Path("b.xml"), Path("a.xml")}));
    Load(Path("none.xml"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{Path("b.xml"), Path("a.xml")}));

    Restart();
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(Listed(), (std::vector<std::string>{Path("b.xml"), Path("a.xml")}));
}

TEST_F(RecentTest, KeepsTheTenNewest) {
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) {
        const std::string path = Path("stage" + std::to_string(i) + ".xml");
        WriteAll(path, kStage);
        Load(path);
        expected.insert(expected.begin(), path);
    }
    // Of the twelve, stage12 down to stage3 remain and the two oldest fall out. All have the same
    // content, so entries are told apart by path alone.
    expected.resize(10);
    EXPECT_EQ(Listed(), expected);
}

TEST_F(RecentTest, AChosenStageLoadsAsFromThePathBoxAndAGoneOneIsDropped) {
    Load(Path("a.xml"));
    Load(Path("b.xml"));
    SetPath("");
    Choose(Path("a.xml"));
    EXPECT_EQ(Document(), kStage);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("a.xml"));
    EXPECT_EQ(Get<QComboBox>("pathBox")->count(), 2) << "the folder is listed";
    EXPECT_EQ(Listed(), (std::vector<std::string>{Path("a.xml"), Path("b.xml")}));

    // Unsaved changes: the question comes first, and Cancel keeps everything.
    window->Pane()->ReplaceDocument(std::string(window->Pane()->Document()) + "x");
    const std::string edited = Document();
    Choose(Path("b.xml"));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(Document(), edited);

    std::filesystem::remove(Path("b.xml"));
    Choose(Path("b.xml"));
    EXPECT_EQ(questions.size(), 1u) << "nothing to replace the document with";
    EXPECT_EQ(Document(), edited);
    EXPECT_EQ(Listed(), std::vector<std::string>{Path("a.xml")});
    EXPECT_EQ(Text(Get<QLabel>("statusText")), "No longer there, taken off the recent stages: " + Path("b.xml"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecentTest, TheNoteSharesTheStatusLineWithTheParseReportUntilTheNextLoad) {
    Load(Path("a.xml"));
    Load(Path("b.xml"));
    std::filesystem::remove(Path("a.xml"));
    const std::string note = "No longer there, taken off the recent stages: " + Path("a.xml");
    Choose(Path("a.xml"));
    EXPECT_FALSE(Get<QLabel>("statusText")->text().isEmpty());
    EXPECT_EQ(Text(Get<QLabel>("statusText")), note);

    // Typing reparses: the report joins the note and leaves with its fault.
    window->Pane()->ReplaceDocument("<section length=\"1\" slope=\"-\" />");
    EXPECT_EQ(Text(Get<QLabel>("statusText")), "Profile read up to line 1: '-' is not a number; " + note);
    window->Pane()->ReplaceDocument(kStage);
    EXPECT_EQ(Text(Get<QLabel>("statusText")), note);
    // A new language words the note anew.
    Get<QComboBox>("languageBox")->setFocus();
    QTest::keyClick(Get<QComboBox>("languageBox"), Qt::Key_Up);
    EXPECT_EQ(Text(Get<QLabel>("statusText")), "Nicht mehr vorhanden, aus den letzten Etappen genommen: " + Path("a.xml"));

    // The next load is news of its own.
    unsavedAnswers = {WindowPrompts::Unsaved::Discard};
    Load(Path("b.xml"));
    EXPECT_EQ(Text(Get<QLabel>("statusText")), "");
    EXPECT_TRUE(Get<QLabel>("statusText")->text().isEmpty());
}

TEST_F(RecentTest, AnAmpersandInAPathIsShownAndNotTakenAsAShortcut) {
    WriteAll(Path("r&d.xml"), kStage);
    Load(Path("r&d.xml"));
    ASSERT_EQ(Menu()->actions().size(), 1);
    EXPECT_EQ(Menu()->actions()[0]->text().toStdString(), Path("r&&d.xml"));
    Choose(Path("r&d.xml"));
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("r&d.xml"));
}

} // namespace
} // namespace qex::testing
