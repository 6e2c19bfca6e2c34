// The text pane's document bytes and its one-step replacement.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/document_pane.h"

namespace qex {
namespace {

TEST(DocumentPaneTest, BytesFollowThePaneAndKeepEveryWindows1252Character) {
    DocumentPane pane;
    pane.LoadDocument("a\rb\nc\r\n\xA0\x80\xE4");
    EXPECT_EQ(pane.Document(), "a\r\nb\r\nc\r\n\xA0\x80\xE4");
    EXPECT_EQ(pane.document()->blockCount(), 4);
    pane.moveCursor(QTextCursor::End);
    pane.insertPlainText(QString::fromUtf8("\xE2\x82\xAC\xE4\xB8\x80")); // the euro sign, then a CJK character
    EXPECT_EQ(pane.Document(), "a\r\nb\r\nc\r\n\xA0\x80\xE4\x80?");
}

TEST(DocumentPaneTest, ReplacingTouchesOnlyTheChangedRangeAsOneUndoStep) {
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"l0\r\nl1\r\nl2\r\n", "l0\r\nl1\r\nnew\r\nl2\r\n"}, Case{"x\r\n", "x\r\ny"},
                          Case{"a\r\nb", "a\r\nb\r\n"}, Case{"a\r\n\r\nb", "a\r\nb"}, Case{"abc", ""},
                          Case{"", "q\r\nr"}, Case{"same\r\n", "same\r\n"}}) {
        DocumentPane pane;
        pane.LoadDocument(c.before);
        int changes = 0;
        QObject::connect(&pane, &DocumentPane::DocumentChanged, [&] { ++changes; });
        pane.ReplaceDocument(c.after);
        EXPECT_EQ(pane.Document(), c.after) << c.before;
        EXPECT_EQ(changes, std::string(c.before) == c.after ? 0 : 1) << c.before;
        pane.undo();
        EXPECT_EQ(pane.Document(), c.before) << c.after;
    }
}

// The bytes patched change by change equal a fresh conversion of the whole pane.
TEST(DocumentPaneTest, PatchedBytesMatchTheWholeTextAfterEveryKindOfEdit) {
    DocumentPane pane;
    pane.LoadDocument("first\r\nsecond\r\nthird");
    const auto whole = [&] {
        std::string bytes;
        AppendDocumentBytes(pane.document()->toRawText(), bytes);
        return bytes;
    };
    const std::vector<std::function<void()>> edits = {
        [&] { pane.moveCursor(QTextCursor::End); QTest::keyClicks(&pane, "x"); },
        [&] { QTest::keyClick(&pane, Qt::Key_Return); },
        [&] { pane.moveCursor(QTextCursor::Start); QTest::keyClick(&pane, Qt::Key_Delete); },
        [&] { pane.moveCursor(QTextCursor::Down); QTest::keyClick(&pane, Qt::Key_Backspace); },
        [&] { pane.insertPlainText(QString::fromUtf8("p\nq\nr\xC3\xA4")); },
        [&] { pane.selectAll(); pane.insertPlainText("all new\nlines"); },
        [&] { pane.undo(); },
        [&] { pane.redo(); },
        [&] { pane.moveCursor(QTextCursor::End); QTest::keyClick(&pane, Qt::Key_Backspace); },
        [&] { pane.ReplaceDocument("a\r\nb\r\n"); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i]();
        EXPECT_EQ(pane.Document(), whole()) << "after edit " << i;
    }
}

// Pasted line and paragraph separators become line breaks of the document, so that the pane's
// lines and the document's lines stay the same.
TEST(DocumentPaneTest, PastedSeparatorsBecomeDocumentLines) {
    DocumentPane pane;
    pane.LoadDocument("start");
    pane.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\na\xE2\x80\xA8" "b\xE2\x80\xA9" "c\r\nd\re"));
    pane.paste();
    EXPECT_EQ(pane.Document(), "start\r\na\r\nb\r\nc\r\nd\r\ne");
    EXPECT_EQ(pane.document()->blockCount(), 6);
    pane.SetCaretToLine(4);
    EXPECT_EQ(pane.SelectionStartByte(), pane.Document().find("d"));
}

TEST(DocumentPaneTest, SelectionAndCaretCountDocumentLines) {
    DocumentPane pane;
    pane.LoadDocument("zero\r\none\r\ntwo\r\n");
    pane.SetCaretToLine(2);
    EXPECT_EQ(pane.textCursor().blockNumber(), 2);
    QTextCursor cursor = pane.textCursor();
    cursor.movePosition(QTextCursor::Up, QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    EXPECT_EQ(pane.SelectedDocumentText(), "one\r\n");
    EXPECT_EQ(pane.SelectionStartByte(), 6u);
}

} // namespace
} // namespace qex
