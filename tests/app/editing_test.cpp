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

// Sends Ctrl+Z to the pane, so undo is tested the way a user reaches it.
void Undo(MainWindow& w) { QTest::keyClick(w.Pane(), Qt::Key_Z, Qt::ControlModifier); }

// Selects the first occurrence, with the caret at its end. A failed ASSERT leaves this helper but
// not the calling test, which would go on with the old selection.
void SelectBytes(DocumentPane& pane, const std::string& text) {
    const std::size_t at = pane.Document().find(text);
    ASSERT_NE(at, std::string::npos);
    pane.SendScintilla(QsciScintillaBase::SCI_SETSEL, at, static_cast<long>(at + text.size()));
}

// The column within the caret's line, counted from zero; the line itself is dropped.
int CaretColumn(const DocumentPane& pane) {
    int line = 0, index = 0;
    pane.getCursorPosition(&line, &index);
    return index;
}

TEST_F(EditingTest, EachKeystrokeParsesAndRedrawsOnce) {
    StartAtDesignSize();
    SelectBytes(*window->Pane(), "5\" slope=\"0\"");
    // Collapses the selection to its start, so that the caret stands just before the "5" and
    // Delete removes that digit alone.
    window->Pane()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, window->Pane()->SelectionStartByte());
    QSignalSpy changes(window->Pane(), &DocumentPane::DocumentChanged);
    QTest::keyClick(window->Pane(), Qt::Key_Delete);
    QTest::keyClicks(window->Pane(), "7");
    // One event for the deletion and one for the typed digit. Between them the length is an empty
    // attribute, which the window has to get through.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_NE(Document().find("length=\"7\" slope=\"0\""), std::string::npos);
    // The default profile is 180 long. Turning one length from 5 into 7 makes it 182.
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 182");
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith("*"));
}

// The window reads again only what an edit reached; after typing, deleting, pasting, replacing
// a selection, undo and redo its profile is the one a whole parse of the text gives, and the
// title's "*" follows whether the text differs from the file.
TEST_F(EditingTest, EveryEditLeavesTheProfileOfAWholeParse) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    DocumentPane& pane = *window->Pane();
    // Puts the caret in front of the first occurrence. The edits run on a text already changed by
    // the ones before, so the search has to be made at the moment of the edit.
    const auto goTo = [&](const std::string& text) {
        const std::size_t at = pane.Document().find(text);
        ASSERT_NE(at, std::string::npos) << text;
        pane.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, at);
    };
    // The order matters: each entry works on the text its predecessor left, and the undo and redo
    // entries step through that history.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"a digit into a slope",
         [&] {
             // The 1 goes in front of the 5, so the value grows by a digit rather than being
             // replaced.
             goTo("5\" />");
             QTest::keyClicks(&pane, "1");
         }},
        {"a digit into a route x",
         [&] {
             goTo("0\" y=\"200");
             QTest::keyClicks(&pane, "7");
         }},
        {"a deleted quote",
         [&] {
             // Takes away the opening quote of an attribute and leaves broken markup. The caret
             // stays there, which is why the next entry can simply type the quote back.
             goTo("\"190");
             QTest::keyClick(&pane, Qt::Key_Delete);
         }},
        {"the quote typed again", [&] { QTest::keyClicks(&pane, "\""); }},
        {"a checkpoint pasted into the route",
         [&] {
             // Puts a checkpoint and a further point in front of an existing one, so a single edit
             // adds two elements and shifts the lines that follow.
             goTo("        <point x=\"110");
             QApplication::clipboard()->setText("<checkpoint />\r\n<point x=\"1\" y=\"2\" />\r\n");
             QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
         }},
        {"a selection over </profile> replaced",
         [&] {
             // The selection runs from inside a section's last attribute over the closing tag into
             // <top>. Replacing it by one character joins the profile to what follows, so the
             // effect reaches well beyond the edited line.
             SelectBytes(pane, "\" />\r\n    </profile>\r\n    <top>");
             QTest::keyClicks(&pane, "9");
         }},
        {"undo", [&] { Undo(*window); }},
        {"undo", [&] { Undo(*window); }},
        {"redo", [&] { QTest::keyClick(&pane, Qt::Key_Y, Qt::ControlModifier); }},
        {"undo back to the file",
         [&] {
             // More undos than there are steps left after the two undos and the redo. The surplus
             // ones find an empty history and change nothing.
             for (int i = 0; i < 8; ++i) Undo(*window);
         }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        // A copy taken before the edit, so that the whole parse below starts from the same earlier
        // state as the window's own update. Taken after the edit it would already hold the result
        // under test.
        Profile whole = window->ParsedProfile();
        edit();
        // Lets work that the edit has posted to the event loop run before the profiles are
        // compared.
        QApplication::processEvents();
        ParseProfile(whole, Document());
        const Profile& shown = window->ParsedProfile();
        // Compares the full table and not just the sections in use, so leftovers behind the last
        // section show up too. LineIndex is checked as well, since an edit that adds lines moves
        // the sections after it.
        for (std::size_t i = 0; i < whole.SectionTable.size(); ++i) {
            ASSERT_EQ(shown.SectionTable[i].Length, whole.SectionTable[i].Length) << i;
            ASSERT_EQ(shown.SectionTable[i].Slope, whole.SectionTable[i].Slope) << i;
            ASSERT_EQ(shown.SectionTable[i].LineIndex, whole.SectionTable[i].LineIndex) << i;
        }
        EXPECT_EQ(shown.StartAltitude, whole.StartAltitude);
        EXPECT_EQ(shown.CheckpointSection, whole.CheckpointSection);
        EXPECT_EQ(shown.CheckpointRouteLength, whole.CheckpointRouteLength);
        // Modified means that the text differs from the file, not that something was typed: after
        // undoing back to the file it must be false again.
        EXPECT_EQ(window->IsModified(), Document() != kStage);
    }
    EXPECT_EQ(Document(), kStage);
    EXPECT_FALSE(window->windowTitle().endsWith("*"));
}

TEST_F(EditingTest, ALeftDragMovesTheReadoutsAndTheCaret) {
    StartAtDesignSize();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {350, 100});
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: 100");
    EXPECT_EQ(Text(Get<QLabel>("cursorAltitudeLabel")), "Current altitude: -100");
    EXPECT_EQ(window->Pane()->CaretLine(), 0) << "a press leaves the caret";
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {350, 120});
    EXPECT_EQ(window->Pane()->CaretLine(), 4);
    EXPECT_EQ(CaretColumn(*window->Pane()), 0);
    // Between x 350 and x 110 the distance falls from 100 to 20, three pixels to a unit. Distance
    // 20 is exactly where one section ends, so the caret line shows which neighbour is chosen.
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {110, 120});
    EXPECT_EQ(window->Pane()->CaretLine(), 2) << "a section's end picks the next section";
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: 20");
}

// The window decides what a chart event does: a drag hands the keyboard to the text pane, a
// move without the left button does nothing, a right press leaves the cursor, and with both
// buttons the cursor moves before the section is appended.
TEST_F(EditingTest, TheChartsMouseDecisions) {
    StartAtDesignSize();
    window->activateWindow();
    // Keyboard focus exists only in an active window, so the focus checks below have to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Gives the focus to another widget first; otherwise the pane could hold it from the start and
    // the checks would prove nothing.
    Get<QPushButton>("newPointButton")->setFocus();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {350, 100});
    EXPECT_FALSE(window->Pane()->hasFocus()) << "a press gives no focus";
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {350, 120});
    EXPECT_TRUE(window->Pane()->hasFocus());

    // The right button is down but the left one is not, so the readout and the cursor must stay
    // where the drag left them.
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {200, 120});
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: 100");
    EXPECT_EQ(window->Chart().CursorX(), 350);
    // Distance 50 lies within the profile, where a right press adds no section. The cursor stays
    // at 350 as well.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {200, 120});
    EXPECT_EQ(window->Chart().CursorX(), 350);
    EXPECT_EQ(Document(), kDefaultDocument) << "above a section nothing is inserted";

    // The right button is the one pressed while the left is already held. The cursor therefore
    // goes to 652 first, and the section is appended after that.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, {652, 203});
    EXPECT_EQ(window->Chart().CursorX(), 652);
    EXPECT_EQ(Document(), std::string(kDefaultDocument) + "    <section length=\"20\" slope=\"3.85\" />\r\n");
    // At three pixels to a unit, 652 lies 302 pixels right of 350, which gives 100 plus 100.67,
    // shown as 201.
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: 201");
}

TEST_F(EditingTest, ARightClickAppendsASectionAndCtrlZRemovesIt) {
    StartAtDesignSize();
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {652, 203});
    std::string expected = kDefaultDocument;
    expected += "    <section length=\"20\" slope=\"3.85\" />\r\n";
    EXPECT_EQ(Document(), expected);
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 200");
    Undo(*window);
    EXPECT_EQ(Document(), kDefaultDocument);
    // The readout has to follow the undo, since it comes from the text and not from the click.
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 180");

    // By the same scale x 591 lies at about 180, the end of the profile now that the added section
    // is undone. No section fits there, so the click ends in a message and leaves the text alone.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {591, 203});
    EXPECT_EQ(messages, std::vector<std::string>{"This place is already taken!"});
    EXPECT_EQ(Document(), kDefaultDocument);
}

// Opens the dialog with the new point button and answers it with fields and a button.
// The dialog's field of that role.
QLineEdit* Field(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }
QPushButton* Button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }

// Opening the dialog blocks: the click on the new point button does not return until the dialog is
// closed. The answer is therefore queued beforehand and runs inside the dialog's own event loop.
void RunDialog(MainWindow& w, std::function<void(QDialog&)> fill, const char* button) {
    // The dialog is found before it is opened, so it already exists and is used again for later
    // openings. That is why fields can keep their contents from one run to the next.
    auto* dialog = w.findChild<QDialog*>("newPointDialog");
    bool answered = false;
    QTimer::singleShot(0, [&] {
        fill(*dialog);
        QTest::mouseClick(Button(*dialog, button), Qt::LeftButton);
        // An error keeps the dialog open; Cancel closes it then.
        if (dialog->isVisible()) QTest::mouseClick(Button(*dialog, "cancelButton"), Qt::LeftButton);
        answered = true;
    });
    QTest::mouseClick(w.findChild<QPushButton*>("newPointButton"), Qt::LeftButton);
    // The queued lambda refers to locals of this function, so it must have run by the time the
    // click returns. This checks that it did.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EditingTest, TheNewPointDialogInBothModes) {
    StartAtDesignSize();
    std::string shown;
    RunDialog(
        *window,
        [&](QDialog& d) {
            shown = Field(d, "distanceField")->text().toStdString() + " " + Field(d, "heightField")->text().toStdString() + " " +
                    Field(d, "slopeField")->text().toStdString();
            // The new section runs from 180 to 200 and climbs from 400 to 600. Its length is 20,
            // and a climb of 200 over that length comes out as slope 1.
            Field(d, "distanceField")->setText("200");
            Field(d, "heightField")->setText("600");
        },
        "okButton");
    // The fields open on the end of the current profile: distance 180, altitude 400.
    EXPECT_EQ(shown, "180 400 0.0");
    EXPECT_NE(Document().find("<section length=\"20\" slope=\"1\" />"), std::string::npos);
    EXPECT_EQ(Text(Get<QLabel>("endAltitudeLabel")), "End altitude: 600");

    RunDialog(
        *window,
        [&](QDialog& d) {
            shown = Field(d, "distanceField")->text().toStdString() + " " + Field(d, "heightField")->text().toStdString();
            // With an empty distance the length is worked out from height and slope. The climb is
            // again 200, and at slope 2.5 instead of 1 it needs 20 / 2.5 = 8 units of distance.
            Field(d, "distanceField")->clear();
            Field(d, "heightField")->setText("800");
            Field(d, "slopeField")->setText("2.50");
        },
        "okButton");
    // The second opening shows the end that the first section has created.
    EXPECT_EQ(shown, "200 600");
    // The slope goes into the document with the digits typed, "2.50" and not "2.5".
    EXPECT_NE(Document().find("<section length=\"8\" slope=\"2.50\" />"), std::string::npos);

    // The emptied distance stays empty: slope mode again; Cancel changes nothing.
    const std::string before = Document();
    RunDialog(
        *window, [&](QDialog& d) { shown = Field(d, "distanceField")->text().toStdString(); }, "cancelButton");
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Document(), before);

    // Two undos, one for each added section. The cancelled dialog must not have left a step of its
    // own.
    Undo(*window);
    Undo(*window);
    EXPECT_EQ(Document(), kDefaultDocument);
}

// On an error or the message, the dialog stays open with the fields as typed and the field at
// fault focused; the document is unchanged.
TEST_F(EditingTest, TheNewPointDialogStaysOpenOnAnError) {
    StartAtDesignSize();
    const struct {
        const char* distance;
        const char* height;
        const char* slope;
        // Each case sets either this or message and leaves the other empty, which means that the
        // other box must not appear at all.
        std::string error;   // error box
        std::string message; // plain message box
        const char* focused;
    } cases[] = {
        {"200", "abc", "0.0", "'abc' is not a valid floating point value", "", "heightField"},
        {"2x", "600", "0.0", "'2x' is not a valid floating point value", "", "distanceField"},
        {"", "600", "0.0", "Floating point division by zero", "", "slopeField"},
        {"0", "600", "0.0", "", "The new section must lie beyond the end of the profile", "distanceField"},
        {"", "300", "2", "", "The new section must lie beyond the end of the profile", "heightField"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance + std::string("|") + c.height + "|" + c.slope);
        // Both lists go on collecting for the whole test, so they are emptied before each case.
        errors.clear();
        messages.clear();
        bool open = false;
        QString typed;
        QWidget* focused = nullptr;
        // Queued before the click for the same reason as in RunDialog. It is written out here
        // because the state has to be read between OK and Cancel.
        QTimer::singleShot(0, [&] {
            QDialog& d = *Get<QDialog>("newPointDialog");
            Field(d, "distanceField")->setText(c.distance);
            Field(d, "heightField")->setText(c.height);
            Field(d, "slopeField")->setText(c.slope);
            QTest::mouseClick(Button(d, "okButton"), Qt::LeftButton);
            // Visibility, texts and focus are read before Cancel, since closing the dialog would
            // lose what OK left behind.
            open = d.isVisible();
            typed = Field(d, "distanceField")->text() + "|" + Field(d, "heightField")->text() + "|" + Field(d, "slopeField")->text();
            // Asks the dialog for its own focus child, which works even if the window is not
            // active.
            focused = d.focusWidget();
            QTest::mouseClick(Button(d, "cancelButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Get<QPushButton>("newPointButton"), Qt::LeftButton);
        EXPECT_TRUE(open);
        EXPECT_EQ(typed.toStdString(), c.distance + std::string("|") + c.height + "|" + c.slope);
        EXPECT_EQ(focused, Get<QLineEdit>(c.focused));
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(Document(), kDefaultDocument);
        EXPECT_FALSE(Get<QDialog>("newPointDialog")->isVisible());
    }
}

// The checkpoint box redraws at once; nothing else changes.
TEST_F(EditingTest, ShowCheckpointsRedrawsAtOnce) {
    StartAtDesignSize();
    // Reads the image anew on each call, because a redraw changes the pixel between the checks.
    const auto marker = [&] { return window->Chart().Image1().pixelColor(440, 200); }; // the checkpoint marker
    // Makes sure the marker is there to begin with; without it the check after the first click
    // would pass for nothing.
    ASSERT_EQ(marker(), QColor(255, 0, 0));
    const std::string document = Document();
    Get<QCheckBox>("showCheckpointsBox")->click();
    EXPECT_NE(marker(), QColor(255, 0, 0));
    Get<QCheckBox>("showCheckpointsBox")->click();
    EXPECT_EQ(marker(), QColor(255, 0, 0));
    EXPECT_EQ(Document(), document);
    // Showing or hiding checkpoints is a matter of display, so it must not mark the document as
    // changed.
    EXPECT_FALSE(window->IsModified());
}

TEST_F(EditingTest, AFieldThatDoesNotConvertShowsTheErrorAndChangesNothing) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    RunDialog(
        *window,
        [](QDialog& d) {
            Field(d, "distanceField")->setText("200");
            Field(d, "heightField")->setText("abc");
        },
        "okButton");
    // Exactly one entry: closing the dialog with Cancel after the failed OK must not report the
    // error again.
    EXPECT_EQ(errors, std::vector<std::string>{"'abc' is not a valid floating point value"});
    EXPECT_EQ(Document(), kStage);

    errors.clear();
    // The comma is a valid decimal sign here; the trailing "x" is what makes the text fail. The
    // message quotes the field as typed.
    Get<QLineEdit>("scaleFactorField")->setText("2,5x");
    QTest::mouseClick(Get<QPushButton>("scaleButton"), Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{"'2,5x' is not a valid floating point value"});
    EXPECT_EQ(Document(), kStage);
}

// The shift's design texts "2,56" and "3,98" are numbers with a decimal comma.
TEST_F(EditingTest, ShiftWithTheDesignTexts) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    // The shift fields are left untouched, so the button works with the texts they start with.
    QTest::mouseClick(Get<QPushButton>("shiftButton"), Qt::LeftButton);
    EXPECT_TRUE(errors.empty());
    // The shift is subtracted: 100 - 2.56 = 97.44 and 200 - 3.98 = 196.02. The result is written
    // with a decimal point although the fields use a comma.
    EXPECT_NE(Document().find("<point x=\"97.44\" y=\"196.02\" />"), std::string::npos) << Document();
}

TEST_F(EditingTest, TheErrorBoxHasTheErrorIconTheCaptionAndTheFinalPoint) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    // Takes out the presenter, so that the error opens a real message box for the timer to find
    // instead of going into the errors list.
    SetErrorPresenter(nullptr);
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box blocks the click that causes it, so the lambda is queued first. It has to close the
    // box, or the click would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box the icon stays NoIcon and the texts stay empty, so the checks below fail
        // instead of the lambda crashing.
        if (!box) return;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    Get<QLineEdit>("scaleFactorField")->setText("abc");
    QTest::mouseClick(Get<QPushButton>("scaleButton"), Qt::LeftButton);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(caption, "Qex-Profiler");
    EXPECT_EQ(text, "'abc' is not a valid floating point value.");
    // A text that already ends in "!" gets no point after it.
    EXPECT_EQ(ErrorBoxText("Error!"), "Error!");
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
}

TEST_F(EditingTest, ShiftScaleAndRandomiseEachAreOneUndoStep) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    Get<QLineEdit>("shiftXField")->setText("2.5");
    Get<QLineEdit>("shiftYField")->setText("3");
    QSignalSpy changes(window->Pane(), &DocumentPane::DocumentChanged);
    QTest::mouseClick(Get<QPushButton>("shiftButton"), Qt::LeftButton);
    // The point at 100, 200 moves to 97.5, 197. The next check follows a second point, from 110.5,
    // 190 to 108, 187, to show that the shift reaches more than the first one.
    EXPECT_NE(Document().find("<point x=\"97.5\" y=\"197\" />"), std::string::npos);
    EXPECT_NE(Document().find("<point x=\"108\" y=\"187\" />"), std::string::npos);
    Undo(*window);
    EXPECT_EQ(Document(), kStage);
    // Several points change, yet the pane must see one replacement. A change event per point would
    // have the window parse and redraw again and again.
    EXPECT_EQ(changes.count(), 2) << "the shift and its undo are one change each";

    Get<QLineEdit>("scaleFactorField")->setText("2");
    QTest::mouseClick(Get<QPushButton>("scaleButton"), Qt::LeftButton);
    // The factor multiplies both coordinates: 110.5 becomes 221 and 190 becomes 380.
    EXPECT_NE(Document().find("<point x=\"221\" y=\"380\" />"), std::string::npos);
    Undo(*window);
    EXPECT_EQ(Document(), kStage);

    // The selection chooses the section that is to be divided, so it has to be made before the
    // button is pressed.
    SelectBytes(*window->Pane(), "        <section length=\"10\" slope=\"5\" />");
    Get<QLineEdit>("sectionCountField")->setText("2");
    QTest::mouseClick(Get<QPushButton>("multiplyButton"), Qt::LeftButton);
    // Two pieces of length 5 take the place of one section of 10, so dividing it leaves the total
    // at 30.
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 30");
    std::size_t pieces = 0;
    // Counts the pieces by their length. The random slopes are not checked, as they have no fixed
    // value; starting one byte after the last hit keeps the search moving on.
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
