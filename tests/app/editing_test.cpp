// Edits through the window: typing, the chart's mouse, the dialog, shift, scale, randomise,
// each one undo step; and the error box.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>

#include "app/new_point_dialog.h"
#include "model/default_document.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

using EditingTest = WindowTest;

// Sends Ctrl+Z to the text pane as a user would, so one call takes back exactly one undo step.
// Tests rely on this to show that an operation was a single step.
void Undo(TForm1& w) { QTest::keyClick(w.Memo1, Qt::Key_Z, Qt::ControlModifier); }

// Selects the first occurrence of the text, with the anchor at its start and the caret at its end.
// Offsets in the document string serve directly as Scintilla positions, as both count bytes. When
// the text is missing, the assertion leaves only this helper; the calling test is marked failed
// but runs on.
void SelectBytes(DocumentPane& pane, const std::string& text) {
    const std::size_t at = pane.Document().find(text);
    ASSERT_NE(at, std::string::npos);
    pane.SendScintilla(QsciScintillaBase::SCI_SETSEL, at, static_cast<long>(at + text.size()));
}

int CaretColumn(const DocumentPane& pane) {
    int line = 0, index = 0;
    pane.getCursorPosition(&line, &index);
    return index;
}

TEST_F(EditingTest, EachKeystrokeParsesAndRedrawsOnce) {
    StartAtDesignSize();
    SelectBytes(*window->Memo1, "5\" slope=\"0\"");
    // Drops the selection and puts the caret before the 5, so that Delete removes that one digit
    // and not the whole selected text.
    window->Memo1->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, window->Memo1->SelectionStartByte());
    QSignalSpy changes(window->Memo1, &DocumentPane::DocumentChanged);
    QTest::keyClick(window->Memo1, Qt::Key_Delete);
    QTest::keyClicks(window->Memo1, "7");
    // One change for the Delete and one for the 7. The spy was created after the caret was placed,
    // so it counts only these edits.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_NE(Document().find("length=\"7\" slope=\"0\""), std::string::npos);
    // The default profile is 180 long; a section going from 5 to 7 makes it 182.
    EXPECT_EQ(Text(window->Label2), "Total distance: 182");
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith("*"));
}

// The window reads again only what an edit reached; after typing, deleting, pasting, replacing
// a selection, undo and redo its profile is the one a whole parse of the text gives, and the
// title's "*" follows whether the text differs from the file.
TEST_F(EditingTest, EveryEditLeavesTheProfileOfAWholeParse) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    DocumentPane& pane = *window->Memo1;
    // Places the caret before the first occurrence of the text, so a typed character lands in
    // front of it and Delete removes its first character. Like any fatal assertion in a helper, a
    // missing text ends only the lambda.
    const auto goTo = [&](const std::string& text) {
        const std::size_t at = pane.Document().find(text);
        ASSERT_NE(at, std::string::npos) << text;
        pane.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, at);
    };
    // The steps build on each other and must run in this order: each starts from the text and
    // caret the previous one left. The retyped quote, for example, has no goTo of its own and
    // lands where the quote was deleted.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"a digit into a slope",
         [&] {
             goTo("5\" />");
             QTest::keyClicks(&pane, "1");
         }},
        {"a digit into a route x",
         [&] {
             // The caret stands before the last 0 of x="100", so the value becomes 1070.
             goTo("0\" y=\"200");
             QTest::keyClicks(&pane, "7");
         }},
        {"a deleted quote",
         [&] {
             goTo("\"190");
             QTest::keyClick(&pane, Qt::Key_Delete);
         }},
        {"the quote typed again", [&] { QTest::keyClicks(&pane, "\""); }},
        {"a checkpoint pasted into the route",
         [&] {
             goTo("        <point x=\"110");
             QApplication::clipboard()->setText("<checkpoint />\r\n<point x=\"1\" y=\"2\" />\r\n");
             QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
         }},
        {"a selection over </profile> replaced",
         [&] {
             // The selection starts inside a section's closing quote and runs over the end of the
             // profile and the opening of the next element, so a single typed character removes
             // structure as well as a value.
             SelectBytes(pane, "\" />\r\n    </profile>\r\n    <top>");
             QTest::keyClicks(&pane, "9");
         }},
        {"undo", [&] { Undo(*window); }},
        {"undo", [&] { Undo(*window); }},
        {"redo", [&] { QTest::keyClick(&pane, Qt::Key_Y, Qt::ControlModifier); }},
        {"undo back to the file",
         [&] {
             // The count may exceed the steps still on the undo stack; further undos on an empty
             // stack do nothing. The check after the loop confirms that the text is back at the
             // file's.
             for (int i = 0; i < 8; ++i) Undo(*window);
         }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        // Copied before the edit, so the whole parse starts from the same earlier profile as the
        // window's own update. Whatever a parse leaves untouched then agrees on both sides, and a
        // difference can only come from how the edit was read.
        Profile whole = window->ParsedProfile();
        edit();
        QApplication::processEvents();
        ParseProfile(whole, Document());
        const Profile& shown = window->ParsedProfile();
        for (std::size_t i = 0; i < whole.SectionTable.size(); ++i) {
            // Fatal assertions stop at the first entry that differs instead of reporting every
            // later one too.
            ASSERT_EQ(shown.SectionTable[i].Length, whole.SectionTable[i].Length) << i;
            ASSERT_EQ(shown.SectionTable[i].Slope, whole.SectionTable[i].Slope) << i;
            ASSERT_EQ(shown.SectionTable[i].LineIndex, whole.SectionTable[i].LineIndex) << i;
        }
        EXPECT_EQ(shown.StartAltitude, whole.StartAltitude);
        EXPECT_EQ(shown.CheckpointSection, whole.CheckpointSection);
        EXPECT_EQ(shown.CheckpointRouteLength, whole.CheckpointRouteLength);
        // The modified state is judged by content and not by the number of edits: kStage is what
        // was written to the file, so reaching that text again by undo must clear it.
        EXPECT_EQ(window->IsModified(), Document() != kStage);
    }
    EXPECT_EQ(Document(), kStage);
    EXPECT_FALSE(window->windowTitle().endsWith("*"));
}

TEST_F(EditingTest, ALeftDragMovesTheReadoutsAndTheCaret) {
    StartAtDesignSize();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {350, 100});
    // At the design size the chart begins at x 50 and uses 3 pixels per unit of distance: (350 -
    // 50) / 3 = 100.
    EXPECT_EQ(Text(window->Label7), "Current distance: 100");
    EXPECT_EQ(Text(window->Label6), "Current altitude: -100");
    EXPECT_EQ(window->Memo1->CaretLine(), 0) << "a press leaves the caret";
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {350, 120});
    EXPECT_EQ(window->Memo1->CaretLine(), 4);
    EXPECT_EQ(CaretColumn(*window->Memo1), 0);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {110, 120});
    // x 110 is distance (110 - 50) / 3 = 20, exactly on the border between two sections.
    EXPECT_EQ(window->Memo1->CaretLine(), 2) << "a section's end picks the next section";
    EXPECT_EQ(Text(window->Label7), "Current distance: 20");
}

// The window decides what a chart event does: a drag hands the keyboard to the text pane, a
// move without the left button does nothing, a right press leaves the cursor, and with both
// buttons the cursor moves before the section is appended.
TEST_F(EditingTest, TheChartsMouseDecisions) {
    StartAtDesignSize();
    window->activateWindow();
    // Keyboard focus is only reported in an active window, so the focus checks below would mean
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Focus starts on another widget, so that the pane having it later can only be the work of the
    // drag.
    window->bt_newpoint->setFocus();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {350, 100});
    EXPECT_FALSE(window->Memo1->hasFocus()) << "a press gives no focus";
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {350, 120});
    EXPECT_TRUE(window->Memo1->hasFocus());

    // A move carries no button of its own; only the held buttons differ from the drag above, and
    // with the right one held the cursor stays at 350.
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {200, 120});
    EXPECT_EQ(Text(window->Label7), "Current distance: 100");
    EXPECT_EQ(window->Chart().CursorX(), 350);
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {200, 120});
    EXPECT_EQ(window->Chart().CursorX(), 350);
    EXPECT_EQ(Document(), kDefaultDocument) << "above a section nothing is inserted";

    // The first button is the one pressed now, the second argument the set held down. With the
    // left button in that set the cursor follows to 652 and the right press still appends.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, {652, 203});
    EXPECT_EQ(window->Chart().CursorX(), 652);
    EXPECT_EQ(Document(), std::string(kDefaultDocument) + "    <section length=\"20\" slope=\"3.85\" />\r\n");
    // (652 - 50) / 3 is 200.67, which the readout rounds to 201, while the appended section gets
    // the whole length 20 beyond the old end at 180.
    EXPECT_EQ(Text(window->Label7), "Current distance: 201");
}

TEST_F(EditingTest, ARightClickAppendsASectionAndCtrlZRemovesIt) {
    StartAtDesignSize();
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {652, 203});
    std::string expected = kDefaultDocument;
    expected += "    <section length=\"20\" slope=\"3.85\" />\r\n";
    EXPECT_EQ(Document(), expected);
    EXPECT_EQ(Text(window->Label2), "Total distance: 200");
    // A single undo must restore both the text and the total, so the append is one step.
    Undo(*window);
    EXPECT_EQ(Document(), kDefaultDocument);
    EXPECT_EQ(Text(window->Label2), "Total distance: 180");

    // x 591 is distance 180.33, less than one whole unit beyond the end at 180, so there is no
    // room for a section and the message appears instead.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {591, 203});
    EXPECT_EQ(messages, std::vector<std::string>{"This place is already taken!"});
    EXPECT_EQ(Document(), kDefaultDocument);
}

// Opens the dialog with the new point button and answers it with fields and a button.
void RunDialog(TForm1& w, std::function<void(TForm3&)> fill, QPushButton* TForm3::*button) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        fill(*w.Form3);
        QTest::mouseClick(w.Form3->*button, Qt::LeftButton);
        // An error keeps the dialog open; Cancel closes it then.
        if (w.Form3->isVisible()) QTest::mouseClick(w.Form3->BitBtn2, Qt::LeftButton);
        answered = true;
    });
    QTest::mouseClick(w.bt_newpoint, Qt::LeftButton);
    // Proves that the queued answer ran before the click returned; without it a dialog that never
    // opened could pass unnoticed.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(w.Form3->isVisible());
}

TEST_F(EditingTest, TheNewPointDialogInBothModes) {
    StartAtDesignSize();
    std::string shown;
    // Distance mode: the fields come up with the profile's end, 180 and 400. Going to 200 and 600
    // gives length 20 and slope (600 - 400) / (20 * 10) = 1.
    RunDialog(
        *window,
        [&](TForm3& d) {
            shown = d.ed_distance->text().toStdString() + " " + d.ed_height->text().toStdString() + " " +
                    d.ed_slope->text().toStdString();
            d.ed_distance->setText("200");
            d.ed_height->setText("600");
        },
        &TForm3::BitBtn1);
    EXPECT_EQ(shown, "180 400 0.0");
    EXPECT_NE(Document().find("<section length=\"20\" slope=\"1\" />"), std::string::npos);
    EXPECT_EQ(Text(window->Label1), "End altitude: 600");

    // With the distance empty the length follows from height and slope: (800 - 600) / (2.50 * 10)
    // = 8. The slope is written as typed, with its trailing zero.
    RunDialog(
        *window,
        [&](TForm3& d) {
            shown = d.ed_distance->text().toStdString() + " " + d.ed_height->text().toStdString();
            d.ed_distance->clear();
            d.ed_height->setText("800");
            d.ed_slope->setText("2.50");
        },
        &TForm3::BitBtn1);
    EXPECT_EQ(shown, "200 600");
    EXPECT_NE(Document().find("<section length=\"8\" slope=\"2.50\" />"), std::string::npos);

    // The emptied distance stays empty: slope mode again; Cancel changes nothing.
    const std::string before = Document();
    RunDialog(
        *window, [&](TForm3& d) { shown = d.ed_distance->text().toStdString(); }, &TForm3::BitBtn2);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Document(), before);

    // Two undos for the two appended sections; the cancelled dialog must not have added a step of
    // its own.
    Undo(*window);
    Undo(*window);
    EXPECT_EQ(Document(), kDefaultDocument);
}

// On an error or the message, the dialog stays open with the fields as typed and the field at
// fault focused; the document is unchanged.
TEST_F(EditingTest, TheNewPointDialogStaysOpenOnAnError) {
    StartAtDesignSize();
    // Each row fills either the error or the message, never both, and an empty string means that
    // no such box may appear. In the fourth row distance 0 lies before the end at 180; in the
    // last, climbing from 400 to 300 at slope 2 gives the length -5.
    const struct {
        const char* distance;
        const char* height;
        const char* slope;
        std::string error;   // error box
        std::string message; // plain message box
        QLineEdit* TForm3::*focused;
    } cases[] = {
        {"200", "abc", "0.0", "'abc' is not a valid floating point value", "", &TForm3::ed_height},
        {"2x", "600", "0.0", "'2x' is not a valid floating point value", "", &TForm3::ed_distance},
        {"", "600", "0.0", "Floating point division by zero", "", &TForm3::ed_slope},
        {"0", "600", "0.0", "", "The new section must lie beyond the end of the profile", &TForm3::ed_distance},
        {"", "300", "2", "", "The new section must lie beyond the end of the profile", &TForm3::ed_height},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance + std::string("|") + c.height + "|" + c.slope);
        // The lists gather entries over the whole test, so they are emptied for each row to be
        // compared exactly.
        errors.clear();
        messages.clear();
        bool open = false;
        QString typed;
        QWidget* focused = nullptr;
        // The state has to be read between the failing confirmation and the Cancel, which
        // RunDialog gives no chance to do, so the dialog is driven directly here.
        QTimer::singleShot(0, [&] {
            TForm3& d = *window->Form3;
            d.ed_distance->setText(c.distance);
            d.ed_height->setText(c.height);
            d.ed_slope->setText(c.slope);
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
            open = d.isVisible();
            typed = d.ed_distance->text() + "|" + d.ed_height->text() + "|" + d.ed_slope->text();
            // Asks the dialog for its own focus child, which is known even when the window is not
            // active, unlike the widget's hasFocus.
            focused = d.focusWidget();
            // Cancel ends the dialog; without it the click that opened it would never return.
            QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(window->bt_newpoint, Qt::LeftButton);
        EXPECT_TRUE(open);
        EXPECT_EQ(typed.toStdString(), c.distance + std::string("|") + c.height + "|" + c.slope);
        EXPECT_EQ(focused, window->Form3->*c.focused);
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(Document(), kDefaultDocument);
        EXPECT_FALSE(window->Form3->isVisible());
    }
}

// The checkpoint box redraws at once; nothing else changes.
TEST_F(EditingTest, ShowCheckpointsRedrawsAtOnce) {
    StartAtDesignSize();
    // Reads the picture afresh on each call, so the same expression shows the state before and
    // after a click. x 440 is distance (440 - 50) / 3 = 130.
    const auto marker = [&] { return window->Chart().Image1().pixelColor(440, 200); }; // the checkpoint marker
    ASSERT_EQ(marker(), QColor(255, 0, 0));
    const std::string document = Document();
    window->chk_showchk->click();
    // No events are processed between the click and this read, so the redraw has to happen within
    // the click itself.
    EXPECT_NE(marker(), QColor(255, 0, 0));
    window->chk_showchk->click();
    EXPECT_EQ(marker(), QColor(255, 0, 0));
    EXPECT_EQ(Document(), document);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(EditingTest, AFieldThatDoesNotConvertShowsTheErrorAndChangesNothing) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    // The distance converts and only the height fails, so a section must not be appended from the
    // part that was readable. RunDialog then closes the dialog with Cancel.
    RunDialog(
        *window,
        [](TForm3& d) {
            d.ed_distance->setText("200");
            d.ed_height->setText("abc");
        },
        &TForm3::BitBtn1);
    EXPECT_EQ(errors, std::vector<std::string>{"'abc' is not a valid floating point value"});
    EXPECT_EQ(Document(), kStage);

    errors.clear();
    // The comma is accepted as a decimal sign elsewhere, so it is the trailing x that fails, and
    // the error quotes the text as typed.
    window->Edit4->setText("2,5x");
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{"'2,5x' is not a valid floating point value"});
    EXPECT_EQ(Document(), kStage);
}

// The shift's design texts "2,56" and "3,98" are numbers with a decimal comma.
TEST_F(EditingTest, ShiftWithTheDesignTexts) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    QTest::mouseClick(window->Button3, Qt::LeftButton);
    EXPECT_TRUE(errors.empty());
    // The shift is subtracted: the point at 100, 200 becomes 100 - 2.56 = 97.44 and 200 - 3.98 =
    // 196.02.
    EXPECT_NE(Document().find("<point x=\"97.44\" y=\"196.02\" />"), std::string::npos) << Document();
}

TEST_F(EditingTest, TheErrorBoxHasTheErrorIconTheCaptionAndTheFinalPoint) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    // Removes the presenter that records errors for the tests, so that the real message box opens
    // and can be examined.
    SetErrorPresenter(nullptr);
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box is modal and blocks the click below, so it is read and closed from a timer that
    // fires in its event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box the captured values keep their defaults, and the expectations below report
        // the failure instead of a null pointer crashing the test.
        if (!box) return;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    window->Edit4->setText("abc");
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(caption, "Qex-Profiler");
    EXPECT_EQ(text, "'abc' is not a valid floating point value.");
    // A text that already ends in an exclamation mark gets no point added.
    EXPECT_EQ(ErrorBoxText("Error!"), "Error!");
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
}

TEST_F(EditingTest, ShiftScaleAndRandomiseEachAreOneUndoStep) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    window->Edit2->setText("2.5");
    window->Edit3->setText("3");
    QSignalSpy changes(window->Memo1, &DocumentPane::DocumentChanged);
    QTest::mouseClick(window->Button3, Qt::LeftButton);
    // Both points move by the same amounts: 100 - 2.5 and 200 - 3 here, 110.5 - 2.5 and 190 - 3 in
    // the next line.
    EXPECT_NE(Document().find("<point x=\"97.5\" y=\"197\" />"), std::string::npos);
    EXPECT_NE(Document().find("<point x=\"108\" y=\"187\" />"), std::string::npos);
    Undo(*window);
    EXPECT_EQ(Document(), kStage);
    // Several points were rewritten, yet listeners hear of the shift once, so the window parses
    // and redraws once and not for every point.
    EXPECT_EQ(changes.count(), 2) << "the shift and its undo are one change each";

    window->Edit4->setText("2");
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    // Both coordinates are multiplied by the factor: 2 * 110.5 = 221 and 2 * 190 = 380.
    EXPECT_NE(Document().find("<point x=\"221\" y=\"380\" />"), std::string::npos);
    Undo(*window);
    EXPECT_EQ(Document(), kStage);

    // Randomise works on the selected section: length 10 in 2 pieces gives two sections of length
    // 5.
    SelectBytes(*window->Memo1, "        <section length=\"10\" slope=\"5\" />");
    window->ed_sections->setText("2");
    QTest::mouseClick(window->Button6, Qt::LeftButton);
    EXPECT_EQ(Text(window->Label2), "Total distance: 30");
    std::size_t pieces = 0;
    // Only the lengths are matched, since the slopes are random. Each search starts one byte after
    // the last hit, so no piece is counted twice.
    for (std::size_t at = Document().find("<section length=\"5\""); at != std::string::npos;
         at = Document().find("<section length=\"5\"", at + 1)) {
        ++pieces;
    }
    EXPECT_EQ(pieces, 2u);
    Undo(*window);
    EXPECT_EQ(Document(), kStage);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace qex::testing
