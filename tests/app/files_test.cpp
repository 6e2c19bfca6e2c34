// Load, stepping, save with the outside-change check, save as, and the unsaved-changes question.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <filesystem>

#include "model/default_document.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

class FilesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        second = WriteTwoStages();
        Start();
    }

    void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Type(const char* text) {
        window->Pane()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(window->Pane(), text);
    }
    void Load(const std::string& name) {
        SetPath(Path(name));
        Click(Get<QToolButton>("loadButton"));
    }
    // Moves the file's modification time, as an outside program's write would.
    void TouchFromOutside(const std::string& name) {
        const auto path = std::filesystem::path(Path(name));
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    }

    std::string second;
};

TEST_F(FilesTest, LoadAndStepThroughTheFolder) {
    Load("a.xml");
    EXPECT_EQ(Document(), kStage);
    EXPECT_TRUE(window->windowTitle().endsWith("a.xml"));
    Click(Get<QToolButton>("nextStageButton"));
    EXPECT_EQ(Document(), second);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("b.xml"));
    Click(Get<QToolButton>("previousStageButton"));
    EXPECT_EQ(Document(), kStage);
    // Off the start of the list: the path box empties and the document stays.
    Click(Get<QToolButton>("previousStageButton"));
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText(), "");
    EXPECT_EQ(Document(), kStage);
    EXPECT_TRUE(questions.empty());
}

TEST_F(FilesTest, AModifiedDocumentIsNotReplacedWithoutTheUsersAnswer) {
    Load("a.xml");
    Type("x");
    unsavedAnswers = {WindowPrompts::Unsaved::Cancel};
    Click(Get<QToolButton>("nextStageButton"));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(Document(), kStage + "x");
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("a.xml"));

    unsavedAnswers = {WindowPrompts::Unsaved::Save};
    Click(Get<QToolButton>("nextStageButton"));
    EXPECT_EQ(ReadAll(Path("a.xml")), kStage + "x");
    EXPECT_EQ(Document(), second);

    Type("y");
    unsavedAnswers = {WindowPrompts::Unsaved::Discard};
    Load("a.xml");
    EXPECT_EQ(Document(), kStage + "x");
    EXPECT_EQ(ReadAll(Path("b.xml")), second);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(FilesTest, SaveAsksOnlyAfterAnOutsideChange) {
    Load("a.xml");
    Type("1");
    Click(Get<QToolButton>("saveButton"));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(ReadAll(Path("a.xml")), kStage + "1");
    EXPECT_FALSE(window->windowTitle().endsWith("*"));

    Type("2");
    TouchFromOutside("a.xml");
    overwriteAnswers = {false};
    Click(Get<QToolButton>("saveButton"));
    EXPECT_EQ(questions, std::vector<std::string>{"The file was changed outside. Overwrite?"});
    EXPECT_EQ(ReadAll(Path("a.xml")), kStage + "1");

    overwriteAnswers = {true};
    Click(Get<QToolButton>("saveButton"));
    EXPECT_EQ(ReadAll(Path("a.xml")), kStage + "12");
    questions.clear();
    Click(Get<QToolButton>("saveButton"));
    EXPECT_TRUE(questions.empty()) << "saving twice asks nothing";
}

TEST_F(FilesTest, SaveAsStartsAStageFromTheBuiltInDocument) {
    chosenFiles = {QString::fromStdString(Path("new.xml"))};
    Click(Get<QToolButton>("saveAsButton"));
    EXPECT_EQ(ReadAll(Path("new.xml")), kDefaultDocument);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("new.xml"));
    Type("3");
    Click(Get<QToolButton>("saveButton"));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(ReadAll(Path("new.xml")), std::string(kDefaultDocument) + "3");
}

TEST_F(FilesTest, ClosingAModifiedDocumentAsksFirst) {
    Type("z");
    unsavedAnswers = {WindowPrompts::Unsaved::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    unsavedAnswers = {WindowPrompts::Unsaved::Discard};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
}

// A folder, or nothing, in the path box: Load asks for the file in that folder.
TEST_F(FilesTest, LoadWithAFolderOrNothingAsksForTheFileThere) {
    QString asked;
    window->Prompts.openStage = [&](QWidget*, const QString& folder) {
        asked = folder;
        return Next(chosenFiles, std::optional<QString>());
    };
    for (const std::string& path : {folder.path().toStdString(), std::string()}) {
        SCOPED_TRACE(path);
        Load("a.xml");
        SetPath(path);
        chosenFiles = {QString::fromStdString(Path("b.xml"))};
        Click(Get<QToolButton>("loadButton"));
        EXPECT_EQ(asked.toStdString(), path);
        EXPECT_EQ(Document(), second);
        EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("b.xml"));
    }
    SetPath(folder.path().toStdString());
    Click(Get<QToolButton>("loadButton")); // cancelled
    EXPECT_EQ(Document(), second);
    EXPECT_TRUE(errors.empty());
}

// A save ends the undo step that typing gathers: an undo after it takes back only what was
// typed after the save.
TEST_F(FilesTest, UndoAfterASaveTakesBackOnlyWhatWasTypedAfterIt) {
    Load("a.xml");
    Type("ab");
    Click(Get<QToolButton>("saveButton"));
    Type("cd");
    QTest::keyClick(window->Pane(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Document(), kStage + "ab");
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(ReadAll(Path("a.xml")), kStage + "ab");
}

// Save to a path typed into the path box that names no file yet: created in an existing folder,
// refused with the folder's name for a missing one.
TEST_F(FilesTest, SaveToANewName) {
    SetPath(Path("new.xml"));
    Click(Get<QToolButton>("saveButton"));
    EXPECT_EQ(ReadAll(Path("new.xml")), kDefaultDocument);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(errors.empty());
    SetPath(Path("nowhere/new.xml"));
    Click(Get<QToolButton>("saveButton"));
    EXPECT_EQ(errors, std::vector<std::string>{"Cannot write " + Path("nowhere/new.xml") + ": the folder " +
                                               Path("nowhere") + " does not exist"});
    EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
}

// A section whose slope does not convert is drawn as at a fresh start (slope 0), not with the
// slope its slot had in the stage open before.
TEST_F(FilesTest, ALoadedStageIsDrawnWithoutTheSlopesOfTheOneBefore) {
    std::string unreadable = kStage;
    unreadable.replace(unreadable.find("slope=\"5\""), 9, "slope=\"x\"");
    WriteAll(Path("c.xml"), unreadable);
    for (const char* before : {"a.xml", "b.xml", "c.xml"}) {
        Load(before);
        Load("c.xml");
        EXPECT_EQ(Text(Get<QLabel>("endAltitudeLabel")), "End altitude: 1000") << "after " << before; // 10 km at slope 0
    }
}

// A load that the user cancels leaves the path box at the document's own file, so that a save
// goes there and not over the file that was not loaded.
TEST_F(FilesTest, SaveAfterACancelledLoadWritesTheDocumentsOwnFile) {
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "a loaded stage" : "the built-in document");
        const QString startPath = Get<QComboBox>("pathBox")->currentText();
        if (fromFile) Load("a.xml");
        Type("x");
        SetPath(Path("b.xml"));
        unsavedAnswers = {WindowPrompts::Unsaved::Cancel};
        Click(Get<QToolButton>("loadButton"));
        EXPECT_EQ(Get<QComboBox>("pathBox")->currentText(), fromFile ? QString::fromStdString(Path("a.xml")) : startPath);
        Click(Get<QToolButton>("saveButton"));
        EXPECT_EQ(ReadAll(Path("b.xml")), second);
        if (fromFile) {
            EXPECT_EQ(ReadAll(Path("a.xml")), kStage + "x");
        }
        EXPECT_EQ(questions.size(), 1u) << "only the unsaved-changes question";
        questions.clear();
        errors.clear();
        // A fresh window for the second round.
        window->Prompts.unsavedChanges = [](QWidget*, const QString&) { return WindowPrompts::Unsaved::Discard; };
        window->close();
        Start();
    }
}

// Typing into the path box lists the folder when its folder part changes and loads nothing;
// the text and the typing position stay the user's.
TEST_F(FilesTest, TypingIntoThePathBoxListsTheFolderAndLoadsNothing) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* edit = Get<QComboBox>("pathBox")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(Path("a.xml")));
    EXPECT_EQ(edit->text().toStdString(), Path("a.xml"));
    EXPECT_EQ(Get<QComboBox>("pathBox")->count(), 2);
    EXPECT_EQ(Get<QComboBox>("pathBox")->itemText(0).toStdString(), Path("a.xml"));
    EXPECT_EQ(Document(), kDefaultDocument);

    // Deleting and retyping the folder's last separator in the middle of the text.
    const int separator = static_cast<int>(Path("a.xml").rfind('/'));
    edit->setCursorPosition(separator + 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->cursorPosition(), separator);
    QTest::keyClicks(edit, "/");
    EXPECT_EQ(edit->text().toStdString(), Path("a.xml"));
    EXPECT_EQ(Get<QComboBox>("pathBox")->count(), 2);
    EXPECT_EQ(Document(), kDefaultDocument);
    EXPECT_TRUE(messages.empty());
    // Leaving the box with a typed path that names an entry is no pick.
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    window->Pane()->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_EQ(Document(), kDefaultDocument);

    // Picking an entry of the list loads it.
    Get<QComboBox>("pathBox")->showPopup();
    QTest::keyClick(Get<QComboBox>("pathBox")->view(), Qt::Key_Down);
    QTest::keyClick(Get<QComboBox>("pathBox")->view(), Qt::Key_Return);
    EXPECT_EQ(edit->text().toStdString(), Path("b.xml"));
    EXPECT_EQ(Document(), second);
}

// Finishing an edit of the path box (Return, or leaving the box) while the list selects another
// entry than the one typed is no pick either, whatever the case of the typed name.
struct FinishingCase {
    const char* typed;
    bool leaveByReturn;
};

void PrintTo(const FinishingCase& c, std::ostream* os) {
    *os << c.typed << (c.leaveByReturn ? ", Return" : ", focus out");
}

class PathBoxFinishingTest : public FilesTest, public ::testing::WithParamInterface<FinishingCase> {};

TEST_P(PathBoxFinishingTest, LoadsNothing) {
    Load("a.xml");
    Click(Get<QToolButton>("nextStageButton")); // lists the folder and loads b.xml, its second entry
    ASSERT_EQ(Document(), second);
    ASSERT_EQ(Get<QComboBox>("pathBox")->currentIndex(), 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* edit = Get<QComboBox>("pathBox")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(Path(GetParam().typed)));
    if (GetParam().leaveByReturn) QTest::keyClick(edit, Qt::Key_Return);
    window->Pane()->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_EQ(Document(), second);
    EXPECT_EQ(edit->text().toStdString(), Path(GetParam().typed));
    EXPECT_TRUE(questions.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PathBoxFinishingTest,
                         ::testing::Values(FinishingCase{"a.xml", true}, FinishingCase{"a.xml", false},
                                           FinishingCase{"A.XML", true}, FinishingCase{"A.XML", false}));

// Saving the built-in document under a new name before a load still loads the file asked for.
TEST_F(FilesTest, SavingAsBeforeALoadLoadsTheFileAskedFor) {
    Type("4");
    unsavedAnswers = {WindowPrompts::Unsaved::Save};
    chosenFiles = {QString::fromStdString(Path("new.xml"))};
    Load("a.xml");
    EXPECT_EQ(ReadAll(Path("new.xml")), std::string(kDefaultDocument) + "4");
    EXPECT_EQ(Document(), kStage);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("a.xml"));
    EXPECT_FALSE(window->IsModified());
}

// Every byte a stage may hold survives a load, an edit elsewhere and a save unchanged.
TEST_F(FilesTest, EveryByteOfAStageSurvivesLoadAndSave) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
    }
    const std::string stage = kStage + bytes + "\r\n";
    WriteAll(Path("a.xml"), stage);
    Load("a.xml");
    ASSERT_EQ(Document(), stage);
    Type("x");
    Click(Get<QToolButton>("saveButton"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(ReadAll(Path("a.xml")), stage + "x");
}

} // namespace
} // namespace qex::testing
