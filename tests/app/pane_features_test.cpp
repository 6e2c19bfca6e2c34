// The text pane in the window: where the profile reading stopped, find and go to line, undo
// and redo from anywhere, folding.
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/find_bar.h"
#include "model/default_document.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

using PaneFeaturesTest = WindowTest;
using Sci = QsciScintillaBase;

// Asks Scintilla for the value of indicator 8 at a position, which is zero where the indicator is
// not set. Positions are byte offsets, so an offset found in the std::string can be passed as it
// is.
bool Underlined(DocumentPane& pane, std::size_t at) {
    return pane.SendScintilla(Sci::SCI_INDICATORVALUEAT, 8UL, static_cast<long>(at)) != 0;
}

TEST_F(PaneFeaturesTest, TheStatusLineAndTheMarksSayWhereTheReadingStopped) {
    StartAtDesignSize();
    struct Case {
        const char* name;
        std::string document;
        const char* status; // "" when the line is hidden
        long markedLine;    // -1: no marker
        const char* underlined;
    };
    std::string many;
    for (int i = 0; i < 1001; ++i) many += "<section length=\"1\" slope=\"0\" />\r\n";
    const Case cases[] = {
        {"value being typed", "<start altitude=\"5\" />\r\n<section length=\"1\" slope=\"-\" />",
         "Profile read up to line 2: '-' is not a number", 1, "-"},
        {"comma in a slope", "<section length=\"1\" slope=\"3,5,1\" />",
         "Profile read up to line 1: '3,5,1' is not a number", 0, "3,5,1"},
        {"missing quote", "\r\n\r\n<section length=\"1\" slope=\"2 />",
         "Profile read up to line 3: '2 />' is not a number", 2, "2 />"},
        {"1001st section", many, "1 section beyond the 1000th is not read", -1, nullptr},
        {"route point", "</profile>\r\n<top>\r\n<point x=\"1\" y=\"2\" />\r\n<point x=\"3\" y=\"3.5.1\" />\r\n</top>",
         "Profile read up to line 4: '3.5.1' is not a number", 3, "3.5.1"},
        {"read to the end", kDefaultDocument, "", -1, nullptr},
    };
    DocumentPane& pane = *window->Pane();
    for (const Case& c : cases) {
        pane.ReplaceDocument(c.document);
        EXPECT_EQ(Get<QLabel>("statusText")->text().toStdString(), c.status) << c.name;
        for (long line = 0; line < pane.lines(); ++line)
            EXPECT_EQ(pane.HasStopMarker(line), line == c.markedLine) << c.name << line;
        if (c.underlined) {
            const std::size_t at = c.document.rfind(c.underlined);
            EXPECT_TRUE(Underlined(pane, at)) << c.name;
            EXPECT_FALSE(Underlined(pane, at - 2)) << c.name;
        }
        EXPECT_EQ(Document(), c.document) << c.name << ": the marks leave the text alone";
    }
    EXPECT_FALSE(Underlined(pane, 0));
}

// A stage without line breaks would take the pane seconds per change; the user is asked, before
// the pane shows it, whether to break it between its tags. Declined, the text is shown read-only
// under a bar that offers the break again. Either way the file stays as it is.
TEST_F(PaneFeaturesTest, AStageOnOneLongLineIsBrokenBetweenTagsWhenTheUserAgrees) {
    StartAtDesignSize();
    std::string stage = "<stage><profile><start altitude=\"100\" /><section length=\"10\" slope=\"5\" />"
                        "<checkpoint /><section length=\"5\" slope=\"-2\" /></profile><top>"
                        "<point x=\"0\" y=\"0\" /><point x=\"3\" y=\"4\" /></top><isolated_buildings>";
    for (int i = 0; stage.size() <= 70000; ++i) stage += "<building id=\"" + std::to_string(i) + "\" />";
    stage += "</isolated_buildings></stage>";
    WriteAll(Path("one.xml"), stage);
    const std::string question = "Line 1 is " + std::to_string(stage.size()) + " characters long";
    for (const bool agree : {false, true}) {
        std::vector<std::string> asked;
        window->Prompts.breakLongLines = [&](QWidget*, const QString& text) {
            asked.push_back(text.toStdString());
            return agree;
        };
        SetPath(Path("one.xml"));
        window->LoadProfile();
        ASSERT_EQ(asked.size(), 1u) << agree;
        EXPECT_EQ(asked[0].substr(0, question.size()), question);
        EXPECT_EQ(window->windowTitle().endsWith('*'), agree) << "the broken text is a change";
        EXPECT_EQ(window->Pane()->lines() > 1000, agree);
        EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 15") << agree;
        EXPECT_EQ(window->ParsedProfile().CheckpointRouteLength[0], 5) << agree;
        std::string unbroken = Document();
        unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\r'), unbroken.end());
        unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
        EXPECT_EQ(unbroken, stage) << "only line breaks were added";
        EXPECT_EQ(window->Pane()->isReadOnly(), !agree);
        EXPECT_EQ(Get<QWidget>("longLineBar")->isVisible(), !agree);
        if (!agree) {
            EXPECT_EQ(Get<QLabel>("longLineText")->text().toStdString(),
                      "Read-only: line 1 is " + std::to_string(stage.size()) +
                          " characters long, too long to edit smoothly.");
            window->Pane()->setFocus();
            QTest::keyClick(window->Pane(), Qt::Key_A);
            EXPECT_EQ(Document(), stage) << "typing changes nothing";
            QTest::mouseClick(Get<QPushButton>("breakLinesButton"), Qt::LeftButton);
            EXPECT_FALSE(window->Pane()->isReadOnly());
            EXPECT_FALSE(Get<QWidget>("longLineBar")->isVisible());
            EXPECT_GT(window->Pane()->lines(), 1000);
            EXPECT_TRUE(window->windowTitle().endsWith('*'));
            EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 15");
        }
    }
    EXPECT_EQ(ReadAll(Path("one.xml")), stage);
}

TEST_F(PaneFeaturesTest, TheStatusLineSpeaksANewLanguageAtOnce) {
    StartAtDesignSize();
    window->Pane()->ReplaceDocument("<section length=\"1\" slope=\"-\" />");
    ASSERT_EQ(Get<QLabel>("statusText")->text().toStdString(), "Profile read up to line 1: '-' is not a number");
    Get<QComboBox>("languageBox")->setFocus();
    QTest::keyClick(Get<QComboBox>("languageBox"), Qt::Key_Up);
    ASSERT_EQ(Get<QComboBox>("languageBox")->currentIndex(), 0);
    EXPECT_EQ(Get<QLabel>("statusText")->text().toStdString(), "Profil nur bis Zeile 1 gelesen: '-' ist keine Zahl");
}

TEST_F(PaneFeaturesTest, UndoRedoFindAndGoToLineWorkFromAnywhereInTheWindow) {
    StartAtDesignSize();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    DocumentPane& pane = *window->Pane();
    pane.SendScintilla(Sci::SCI_DOCUMENTEND);
    pane.setFocus();
    QTest::keyClicks(&pane, "x");
    const std::string typed = Document();

    Get<QPushButton>("shiftButton")->setFocus();
    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Document(), kDefaultDocument) << "Ctrl+Z with a button focused";
    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Document(), typed) << "Ctrl+Y";
    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Document(), typed) << "Ctrl+Shift+Z";
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 180") << "undo and redo parse and redraw";

    // A focused field undoes its own typing.
    Get<QLineEdit>("scaleFactorField")->setFocus();
    QTest::keyClicks(Get<QLineEdit>("scaleFactorField"), "7");
    QTest::keyClick(Get<QLineEdit>("scaleFactorField"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Document(), typed);

    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_F, Qt::ControlModifier);
    QWidget& bar = *Get<QWidget>("findBar");
    ASSERT_TRUE(bar.isVisible());
    ASSERT_TRUE(Get<QLineEdit>("findField")->hasFocus());
    QTest::keyClicks(Get<QLineEdit>("findField"), "length=\"20\"");
    EXPECT_EQ(pane.selectedText(), "length=\"20\"");
    EXPECT_EQ(pane.CaretLine(), 1);
    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_F3);
    EXPECT_EQ(pane.CaretLine(), 3) << "F3 finds the next";
    QTest::keyClick(Get<QLineEdit>("findField"), Qt::Key_Return);
    EXPECT_EQ(pane.CaretLine(), 8);
    QTest::keyClick(Get<QLineEdit>("findField"), Qt::Key_Return);
    EXPECT_EQ(pane.CaretLine(), 1) << "from the top again after the last";

    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Get<QLineEdit>("lineField")->hasFocus());
    QTest::keyClicks(Get<QLineEdit>("lineField"), "7");
    QTest::keyClick(Get<QLineEdit>("lineField"), Qt::Key_Return);
    EXPECT_EQ(pane.CaretLine(), 6);
    EXPECT_TRUE(pane.hasFocus());
    QTest::keyClick(Get<QPushButton>("shiftButton"), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(Get<QLineEdit>("findField"), Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(Document(), typed) << "finding changes nothing";
}

TEST_F(PaneFeaturesTest, ALongTopBlockFoldsToOneLineAndTheTextStays) {
    std::string stage = "<stage>\r\n  <top>\r\n";
    for (int i = 0; i < 100000; ++i) stage += "    <point x=\"1\" y=\"2\" />\r\n";
    stage += "  </top>\r\n</stage>\r\n";
    WriteAll(Path("long.xml"), stage);
    StartAtDesignSize({Path("long.xml")});
    DocumentPane& pane = *window->Pane();
    pane.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    pane.foldLine(1);
    EXPECT_FALSE(pane.SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
    EXPECT_FALSE(pane.SendScintilla(Sci::SCI_GETLINEVISIBLE, 100002UL)) << "the closing tag folds with its block";
    EXPECT_TRUE(pane.SendScintilla(Sci::SCI_GETLINEVISIBLE, 100003UL));
    EXPECT_EQ(pane.SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, 100003UL), 2) << "the block shows as one line";
    EXPECT_EQ(Document(), stage);
    EXPECT_FALSE(window->IsModified());
}

} // namespace
} // namespace qex::testing
