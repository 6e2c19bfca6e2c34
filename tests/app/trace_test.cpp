// Tracing the overlay picture through the window: the dialog, the line over the chart, the
// colour pick and Apply as one undo step.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include "app/trace_dialog.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

// QEX_TRACE_DATA has to expand to a string literal without a closing slash, because the compiler
// joins it with the "/" that follows.
QString Data(const char* name) { return QString(QEX_TRACE_DATA "/") + name; }

void Undo(TForm1& w) { QTest::keyClick(w.Memo1, Qt::Key_Z, Qt::ControlModifier); }

// Starts at the designed size, because the tests press at fixed pixel positions in the chart. The
// picture prompt is answered from chosenFiles, with an empty optional as the fallback.
class TraceTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartAtDesignSize();
        window->Prompts.openPicture = [this](QWidget*, const QString&, const QString&) {
            return Next(chosenFiles, std::optional<QString>());
        };
    }

    // Loads a picture through the window's own button and then types the placement values. The
    // file has to be queued before the click, which asks for it. The click on CheckBox1 toggles
    // it, so a second call in the same test would switch it back.
    void Place(const char* picture, const std::vector<std::pair<QLineEdit*, const char*>>& fields) {
        chosenFiles = {Data(picture)};
        QTest::mouseClick(window->SpeedButton4, Qt::LeftButton);
        QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
        for (auto [field, text] : fields) {
            field->setFocus();
            // Typed keys go in at the cursor, so the old value is selected first and gets replaced
            // instead of extended.
            field->selectAll();
            QTest::keyClicks(field, text);
        }
    }

    TraceDialog* Open() {
        QTest::mouseClick(window->bt_trace, Qt::LeftButton);
        auto* dialog = window->findChild<TraceDialog*>("TraceDialog");
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // the callers assert the pointer themselves.
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    // Reads the count from the English summary, such as 12 from "12 sections" or 1 from "1
    // section". Any other text, such as a reason why nothing was traced, gives -1, so it cannot be
    // mistaken for a count of 0.
    static int Sections(TraceDialog* dialog) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+) sections?$")).match(dialog->lb_tracesummary->text());
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

// Follows one trace from the dialog to the document and back: the trace only draws a line over the
// chart, Apply writes the sections, and one undo restores the old text exactly.
TEST_F(TraceTest, ReplaceWritesTheTracedSectionsAsOneUndoStep) {
    Place("default.render.png", {{window->ed_cutx, "50"}});
    const std::string before = Document();
    TraceDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    // The picture is the chart of this very profile: nothing lies beyond its end.
    EXPECT_EQ(dialog->lb_tracesummary->text().toStdString(), "The traced line does not reach beyond the profile's end");
    EXPECT_FALSE(dialog->bt_traceapply->isEnabled());

    // Replacing starts at the beginning of the profile and not at its end, so the same picture now
    // yields sections.
    QTest::mouseClick(dialog->rb_tracereplace, Qt::LeftButton);
    const int sections = Sections(dialog);
    // The profile is read back from pixels, so the count is held to a range and not to one number.
    EXPECT_GE(sections, 9);
    EXPECT_LE(sections, 18);
    EXPECT_GT(window->Image1->OverlayLine().size(), 500);
    EXPECT_EQ(Document(), before) << "tracing alone changes nothing";

    QTest::mouseClick(dialog->bt_traceapply, Qt::LeftButton);
    EXPECT_NE(Document(), before);
    EXPECT_NE(Document().find("<start altitude=\"2000\" />"), std::string::npos) << Document();
    EXPECT_NE(Document().find("<checkpoint />"), std::string::npos);
    // rfind with position 0 tests for a prefix: the traced distance may differ from the built-in
    // document's 180 in its later digits.
    EXPECT_EQ(Text(window->Label2).rfind("Total distance: 1", 0), 0u) << Text(window->Label2);
    Undo(*window);
    EXPECT_EQ(Document(), before);

    // A coarser tolerance, fewer sections; closing takes the line off the chart.
    dialog->ed_tracetolerance->setFocus();
    dialog->ed_tracetolerance->selectAll();
    QTest::keyClicks(dialog->ed_tracetolerance, "100");
    // Return makes the dialog take over the typed tolerance and trace again.
    QTest::keyClick(dialog->ed_tracetolerance, Qt::Key_Return);
    EXPECT_LT(Sections(dialog), sections);
    QTest::mouseClick(dialog->bt_traceclose, Qt::LeftButton);
    EXPECT_TRUE(window->Image1->OverlayLine().isEmpty());
}

// The dialog stays open throughout, while the picture is loaded, placed and picked from. Whatever
// prevents a trace appears in its summary and disables Apply, and none of it reaches the window's
// error list.
TEST_F(TraceTest, PickedColourAndReasonsShownInTheDialog) {
    TraceDialog* dialog = Open(); // the design path names no file
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->lb_tracesummary->text().toStdString(), "No overlay picture is loaded");
    EXPECT_FALSE(dialog->bt_traceapply->isEnabled());
    EXPECT_TRUE(window->Image1->OverlayLine().isEmpty());

    Place("default.style.jpg", {{window->ed_cutx, "60"},
                                {window->ed_StretchX, "0.75"},
                                {window->ed_StretchY, "0.8"},
                                {window->ed_YOffset, "20"}});
    QTest::mouseClick(dialog->rb_tracereplace, Qt::LeftButton);
    EXPECT_GT(Sections(dialog), 0) << dialog->lb_tracesummary->text().toStdString();

    // A press right of the picture (it ends at x = 620) is no pick, and moves no cursor.
    QTest::mouseClick(dialog->bt_tracepick, Qt::LeftButton);
    EXPECT_TRUE(window->Image1->Picking());
    const std::string cursor = Text(window->Label7);
    // A press without a release is enough, as the pick is taken on the press. While picking is on,
    // the press is not used to move the chart's cursor, so Label7 keeps its text.
    QTest::mousePress(window->Image1, Qt::LeftButton, {}, QPoint(1000, 100));
    EXPECT_EQ(dialog->lb_tracesummary->text().toStdString(), "The picked point lies outside the overlay picture");
    EXPECT_EQ(Text(window->Label7), cursor);
    EXPECT_FALSE(dialog->bt_traceapply->isEnabled());

    // The fill at km 105, under the flat stretch at -100 m (y = 330).
    QTest::mouseClick(dialog->bt_tracepick, Qt::LeftButton);
    // 5 px below the profile line at y = 330, so the colour comes from the fill and not from the
    // line. A successful pick also ends the picking mode.
    QTest::mousePress(window->Image1, Qt::LeftButton, {}, QPoint(365, 335));
    EXPECT_FALSE(window->Image1->Picking());
    EXPECT_GT(Sections(dialog), 0) << dialog->lb_tracesummary->text().toStdString();
    EXPECT_TRUE(dialog->bt_traceapply->isEnabled());

    dialog->ed_tracetolerance->setFocus();
    dialog->ed_tracetolerance->selectAll();
    QTest::keyClicks(dialog->ed_tracetolerance, "x");
    QTest::keyClick(dialog->ed_tracetolerance, Qt::Key_Return);
    EXPECT_EQ(dialog->lb_tracesummary->text().toStdString(), "'x' is not a valid floating point value");
    // A tolerance that cannot be read also disables Apply, so the trace made before it cannot be
    // written with a setting that no longer matches the field.
    EXPECT_FALSE(dialog->bt_traceapply->isEnabled());
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace qex::testing
