// The text pane: its operations with the text, caret, change events and undo steps they leave,
// and the stage's Windows-1252 bytes through load, typing and save.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

#include "app/document_pane.h"
#include "io/windows1252.h"
#include "model/extended.h"

namespace qex {
namespace {

using Sci = QsciScintillaBase;

// Positions are bytes of the UTF-8 document, not characters. The anchor goes to from and the caret
// to to, so the selection covers the bytes from from up to, but not including, to.
void Select(DocumentPane& pane, std::size_t from, std::size_t to) {
    pane.SendScintilla(Sci::SCI_SETSEL, from, static_cast<long>(to));
}

// Types characters that have no key of their own, as a keyboard layout or an input method sends them.
void TypeText(DocumentPane& pane, const char* utf8) {
    // The loop runs over UTF-16 units, one press and one release per unit, so four characters such
    // as "€–Šä" reach the pane as four separate keystrokes. A character outside the basic plane
    // would arrive as two halves.
    for (const QChar ch : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&pane, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&pane, &release);
    }
}

// Goes through the clipboard and Ctrl+V, so the pane's own key and paste handling runs and not a
// direct insertion. The clipboard keeps the text afterwards.
void Paste(DocumentPane& pane, const char* utf8) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
    QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
}

// One row of the table: the pane is loaded with before, the operation runs, and the rest is what
// must hold afterwards. The text before also serves as the expected result once undoSteps undos
// have run.
struct PaneCase {
    const char* name;
    const char* before; // Windows-1252 bytes
    std::function<void(DocumentPane&)> operation;
    const char* after; // Windows-1252 bytes
    // Counted from zero, so the second line is 1.
    long long caretLine;
    int changes;   // change events the operation raises
    int undoSteps; // undos that bring back the text before it
};

TEST(DocumentPaneTest, OperationsLeaveTextCaretChangesAndUndoSteps) {
    const PaneCase cases[] = {
        {"type at the end", "ab\r\ncd",
         [](DocumentPane& p) {
             p.SendScintilla(Sci::SCI_DOCUMENTEND);
             // Two keys raise two change events, but an unbroken run of typing is a single undo
             // step, hence the 2 and 1 in this row.
             QTest::keyClicks(&p, "xy");
         },
         "ab\r\ncdxy", 1, 2, 1},
        {"Return", "ab",
         [](DocumentPane& p) {
             p.SendScintilla(Sci::SCI_GOTOPOS, 1UL);
             QTest::keyClick(&p, Qt::Key_Return);
         },
         "a\r\nb", 1, 1, 1},
        {"Shift+Return is a real line", "ab",
         [](DocumentPane& p) {
             p.SendScintilla(Sci::SCI_GOTOPOS, 1UL);
             QTest::keyClick(&p, Qt::Key_Return, Qt::ShiftModifier);
         },
         "a\r\nb", 1, 1, 1},
        {"Backspace joins lines", "ab\r\ncd",
         [](DocumentPane& p) {
             // "ab" and CR LF take four bytes, so position 4 is the start of "cd". One Backspace
             // there must remove both bytes of the break in one change.
             p.SendScintilla(Sci::SCI_GOTOPOS, 4UL);
             QTest::keyClick(&p, Qt::Key_Backspace);
         },
         "abcd", 0, 1, 1},
        {"Delete at the start", "ab", [](DocumentPane& p) { QTest::keyClick(&p, Qt::Key_Delete); }, "b", 0, 1, 1},
        {"typing over a selection", "abc",
         [](DocumentPane& p) {
             // Selects the "b". The typed key both deletes it and inserts "z", yet the row expects
             // a single change event and a single undo step.
             Select(p, 1, 2);
             QTest::keyClicks(&p, "z");
         },
         "azc", 0, 1, 1},
        {"Windows-1252 characters typed", "", [](DocumentPane& p) { TypeText(p, "€–Šä"); }, "\x80\x96\x8A\xE4", 0, 4,
         1},
        {"pasted separators become lines", "start",
         [](DocumentPane& p) {
             p.SendScintilla(Sci::SCI_DOCUMENTEND);
             Paste(p, "\na\xE2\x80\xA8"
                      "b\xE2\x80\xA9"
                      "c\r\nd\re");
         },
         "start\r\na\r\nb\r\nc\r\nd\r\ne", 5, 1, 1},
        {"replace inserts a line", "l0\r\nl1\r\nl2\r\n",
         [](DocumentPane& p) { p.ReplaceDocument("l0\r\nl1\r\nnew\r\nl2\r\n"); }, "l0\r\nl1\r\nnew\r\nl2\r\n", 0, 1, 1},
        {"replace appends", "x\r\n", [](DocumentPane& p) { p.ReplaceDocument("x\r\ny"); }, "x\r\ny", 0, 1, 1},
        {"replace adds a final break", "a\r\nb", [](DocumentPane& p) { p.ReplaceDocument("a\r\nb\r\n"); }, "a\r\nb\r\n",
         0, 1, 1},
        {"replace removes an empty line", "a\r\n\r\nb", [](DocumentPane& p) { p.ReplaceDocument("a\r\nb"); }, "a\r\nb",
         0, 1, 1},
        {"replace empties", "abc", [](DocumentPane& p) { p.ReplaceDocument(""); }, "", 0, 1, 1},
        {"replace normalises breaks", "", [](DocumentPane& p) { p.ReplaceDocument("q\nr\rs"); }, "q\r\nr\r\ns", 0, 1,
         1},
        {"replace next to a multi-byte character", "\x80\x80",
         [](DocumentPane& p) { p.ReplaceDocument("\xE2\x82\xAC\xE2\x80\x9A\xE2\x82\xAC"); }, "\x80\x82\x80", 0, 1, 1},
        {"replace with the same text", "same\r\n", [](DocumentPane& p) { p.ReplaceDocument("same\r\n"); }, "same\r\n",
         0, 0, 0},
        {"caret to a line", "zero\r\none\r\ntwo", [](DocumentPane& p) { p.SetCaretToLine(1); }, "zero\r\none\r\ntwo", 1,
         0, 0},
        {"caret past the end", "zero\r\none", [](DocumentPane& p) { p.SetCaretToLine(7); }, "zero\r\none", 1, 0, 0},
    };
    for (const PaneCase& c : cases) {
        DocumentPane pane;
        // The load comes before the spy is connected, so change events raised by loading are not
        // counted against the operation.
        pane.LoadDocument(c.before);
        QSignalSpy changes(&pane, &DocumentPane::DocumentChanged);
        c.operation(pane);
        // The pane holds UTF-8; converting back lets the table state its expectations in the stage
        // file's own bytes.
        EXPECT_EQ(Utf8ToWindows1252(pane.Document()), c.after) << c.name;
        EXPECT_EQ(pane.CaretLine(), c.caretLine) << c.name;
        EXPECT_EQ(changes.count(), c.changes) << c.name;
        // Each break in the document is CR LF, so counting the CRs and adding one gives the number
        // of lines. Five breaks after the paste row make six lines.
        EXPECT_EQ(pane.lines(), 1 + static_cast<int>(std::count(pane.Document().begin(), pane.Document().end(), '\r')))
            << c.name << ": the pane's lines are the document's";
        // Undoes exactly the expected number of steps. With too few real steps this would do no
        // harm, and with too many the text would not be back yet; the two checks below tell
        // whether the count fits.
        for (int i = 0; i < c.undoSteps; ++i) pane.Undo();
        EXPECT_EQ(Utf8ToWindows1252(pane.Document()), c.before) << c.name << " after " << c.undoSteps << " undo";
        // Nothing may be left to undo, which also shows that the load itself left no step. For
        // rows with 0 steps it proves that the operation recorded nothing.
        EXPECT_FALSE(pane.isUndoAvailable()) << c.name << ": more undo steps than expected";
    }
}

TEST(DocumentPaneTest, EveryByteSurvivesLoadAndSave) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        // CR and LF are left out because a load turns a lone break into CR LF, and the bytes would
        // then not come back as they were. The other 254 values stay, the zero byte included, so
        // the text has to be a std::string and not a C string.
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    }
    MessageTable messages;
    messages.FillDefaults();
    DocumentPane pane;
    pane.LoadDocument(all + "\r\n" + all);
    EXPECT_EQ(pane.BytesForSave(messages), all + "\r\n" + all);
    // The CR LF in the middle is the sole break: control bytes such as vertical tab and form feed,
    // which the text also holds, must not start a line.
    EXPECT_EQ(pane.lines(), 2);
    EXPECT_FALSE(pane.isUndoAvailable()) << "a load is no undo step";
}

// ASCII with CR LF breaks goes to the component as read; everything else is converted first.
TEST(DocumentPaneTest, LoadGivesUtf8WithCrLfBreaks) {
    const struct {
        // The bytes as they stand in the file; document below is the UTF-8 the pane must hold for
        // them. For example, the byte F6 becomes C3 B6, and 80 becomes the three bytes E2 82 AC.
        const char* file;
        const char* document;
    } cases[] = {
        {"<a/>\r\n<b/>\r\n", "<a/>\r\n<b/>\r\n"},
        {"<a/>\n<b/>\r<c/>", "<a/>\r\n<b/>\r\n<c/>"},
        {"K\xF6ln\r\n\x80", "K\xC3\xB6ln\r\n\xE2\x82\xAC"},
        {"\xE4\n", "\xC3\xA4\r\n"},
        {"1234567\xE4" "89abcdefghij\xFC", "1234567\xC3\xA4" "89abcdefghij\xC3\xBC"}, // past eight bytes
        {"", ""},
    };
    for (const auto& c : cases) {
        DocumentPane pane;
        pane.LoadDocument(c.file);
        EXPECT_EQ(pane.Document(), c.document) << c.file;
    }
}

TEST(DocumentPaneTest, SaveRefusesACharacterWindows1252CannotHold) {
    MessageTable messages;
    messages.FillDefaults();
    // Replaces the message with its bare placeholders, so that the exception text shows the
    // arguments themselves: the character, its code point in hex and its line counted from one.
    messages[MsgUnencodableCharacter] = "%1 %2 %3";
    DocumentPane pane;
    pane.LoadDocument("ok\r\n");
    pane.SendScintilla(Sci::SCI_DOCUMENTEND);
    TypeText(pane, "a→");
    try {
        pane.BytesForSave(messages);
        // Reached when BytesForSave returns without throwing, which would otherwise let the test
        // pass unnoticed.
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "→ 2192 2");
    }
}

TEST(DocumentPaneTest, SelectionCountsDocumentBytes) {
    DocumentPane pane;
    // The "ä" is one byte in the file but two in the document, which puts "one" at byte 7. A count
    // in characters or file bytes would give 6 and fail below.
    pane.LoadDocument("z\xE4ro\r\none\r\ntwo\r\n");
    Select(pane, pane.Document().find("one"), pane.Document().find("two"));
    EXPECT_EQ(pane.SelectionStartByte(), pane.Document().find("one"));
    EXPECT_EQ(pane.SelectionLength(), 5u);
    EXPECT_EQ(pane.Document().substr(pane.SelectionStartByte(), pane.SelectionLength()), "one\r\n");
}

// An assistive tool gets the pane's text through offsets the line index counts, and hears of
// each change with the span it touched, never through the component's report that counts from
// the start of the text.
TEST(DocumentPaneTest, AnAssistiveToolHearsOfEachChangeWithItsSpan) {
    // Reads the component's event mask: true when it still notifies of inserted or deleted text by
    // itself.
    const auto componentReports = [](DocumentPane& pane) {
        return (pane.SendScintilla(Sci::SCI_GETMODEVENTMASK) & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0;
    };
    // This pane exists before assistive tools become active, the other one after. Both must have
    // the component's own reports switched off.
    DocumentPane before;
    QAccessible::setActive(true);
    DocumentPane pane;
    pane.LoadUtf8("<a>\r\nx\xC3\xA9y\r\nend");
    using Heard = std::tuple<bool, int, QString>; // inserted, offset, text
    std::vector<Heard> heard;
    // Connected after the load, so the list holds nothing but the edits made below.
    QObject::connect(&pane, &DocumentPane::TextReported,
                     [&](bool inserted, int offset, const QString& text) { heard.emplace_back(inserted, offset, text); });
    EXPECT_FALSE(componentReports(before));
    EXPECT_FALSE(componentReports(pane));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // Five characters for "<a>" with its break, three for "xéy", two for its break and three for
    // "end". The document has 14 bytes, as the "é" takes two.
    EXPECT_EQ(text->characterCount(), 13);
    EXPECT_EQ(text->text(5, 8), QString::fromUtf8("x\xC3\xA9y"));
    int start = 0, end = 0;
    // Offset 6 is the "é". The line it belongs to runs from 5 to 10, its break included.
    EXPECT_EQ(text->textAtOffset(6, QAccessible::LineBoundary, &start, &end), QString::fromUtf8("x\xC3\xA9y\r\n"));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 10);

    // Typing after the two-byte character: offset 7 in UTF-16, byte 8 in the document.
    pane.SendScintilla(Sci::SCI_GOTOPOS, 8UL);
    EXPECT_EQ(text->cursorPosition(), 7);
    QTest::keyClick(&pane, Qt::Key_Z);
    EXPECT_EQ(pane.Document(), "<a>\r\nx\xC3\xA9zy\r\nend");
    QTest::keyClick(&pane, Qt::Key_Backspace);
    // Both edits are reported at offset 7 in UTF-16 units with the text they touched; the removal
    // carries the deleted "z".
    EXPECT_EQ(heard, (std::vector<Heard>{{true, 7, "z"}, {false, 7, "z"}}));
    // The flag belongs to the whole process, not to this pane. The key after it still edits the
    // text, but the list must stay at two entries.
    QAccessible::setActive(false);
    QTest::keyClick(&pane, Qt::Key_Z);
    EXPECT_EQ(heard.size(), 2u) << "no tool, no report";
}

// An input method asks about the text around the caret: the caret's line, cut to 512
// characters either side of it, with positions in characters of that piece.
TEST(DocumentPaneTest, AnInputMethodGetsTheCaretsLineAroundTheCaret) {
    DocumentPane pane;
    // Longer than the 1024 characters that may be handed out, so the long line has to be cut on
    // both sides.
    const std::string wide(2000, 'a');
    pane.LoadUtf8("first line\r\nx\xC3\xA9y\r\n" + wide + "\r\nlast");
    const auto at = [&](std::size_t byte) { return static_cast<long>(byte); };
    const std::size_t second = pane.Document().find("x"), third = pane.Document().find(wide);
    const struct {
        const char* name;
        long anchor, caret; // byte positions
        QString surrounding, before, after;
        // Both count characters within surrounding, not bytes of the document. After the "xé" the
        // caret is three bytes into the line but at character 2.
        int cursor, anchorAt;
    } cases[] = {
        {"short line", 3, 3, "first line", "fir", "st line", 3, 3},
        {"selection", 3, 6, "first line", "first ", "line", 6, 3},
        {"after a two-byte character", at(second + 3), at(second + 3), QString::fromUtf8("x\xC3\xA9y"),
         QString::fromUtf8("x\xC3\xA9"), "y", 2, 2},
        {"long line", at(third + 1000), at(third + 1000), QString(1024, 'a'), QString(512, 'a'), QString(512, 'a'),
         512, 512},
    };
    // QWidget declares inputMethodQuery public and virtual, so a call through this reference
    // reaches the pane's override whatever access it has there.
    QWidget& widget = pane;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Equal positions give a bare caret. In the selection row the anchor stays at 3 and the
        // caret goes to 6, and the text before and after is split at the caret, not at the
        // selection's start.
        pane.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(c.anchor), c.caret);
        EXPECT_EQ(widget.inputMethodQuery(Qt::ImSurroundingText).toString(), c.surrounding);
        EXPECT_EQ(widget.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), c.before);
        EXPECT_EQ(widget.inputMethodQuery(Qt::ImTextAfterCursor).toString(), c.after);
        EXPECT_EQ(widget.inputMethodQuery(Qt::ImCursorPosition).toInt(), c.cursor);
        EXPECT_EQ(widget.inputMethodQuery(Qt::ImAnchorPosition).toInt(), c.anchorAt);
    }
}

} // namespace
} // namespace qex
