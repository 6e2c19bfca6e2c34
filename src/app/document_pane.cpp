#include "app/document_pane.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <utility>

#include "io/windows1252.h"
#include "model/line_breaks.h"

namespace qex {
namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// Byte of every UTF-16 unit; built from the same mapping the file conversion uses.
const std::array<unsigned char, 65536>& ByteTable() {
    static const std::array<unsigned char, 65536> table = [] {
        std::array<unsigned char, 65536> t;
        t.fill('?');
        std::string all(256, '\0');
        for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
        const QString chars = FromWindows1252(all);
        for (int b = 0; b < 256; ++b) t[chars[b].unicode()] = static_cast<unsigned char>(b);
        return t;
    }();
    return table;
}

// The pane's text of document bytes: CR LF becomes the pane's one line break.
QString PaneTextOf(std::string_view bytes) {
    QString text = FromWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

void AppendDocumentBytes(const QString& paneText, std::string& out) {
    const auto& table = ByteTable();
    const std::size_t start = out.size();
    out.resize(start + 2 * static_cast<std::size_t>(paneText.size()));
    char* to = out.data() + start;
    for (const QChar ch : paneText) {
        const char16_t u = ch.unicode();
        if (u == kParagraphSeparator || u == kLineSeparator) {
            *to++ = '\r';
            *to++ = '\n';
        } else {
            *to++ = static_cast<char>(table[u]);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

DocumentPane::DocumentPane(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    // A keystroke patches the bytes it touched instead of converting the whole text again.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        pendingChange_ = Change{position, removed, added};
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        const std::optional<Change> change = std::exchange(pendingChange_, std::nullopt);
        if (loading_) return;
        if (!change || !PatchDocument(*change)) RefreshDocument();
        emit DocumentChanged();
    });
}

void DocumentPane::RefreshDocument() {
    document_.clear();
    AppendDocumentBytes(document()->toRawText(), document_);
}

bool DocumentPane::PatchDocument(const Change& change) {
    const QTextDocument* doc = document();
    const int length = doc->characterCount() - 1; // without the document's closing separator
    if (change.position < 0 || change.removed < 0 || change.added < 0 || change.position + change.added > length) {
        return false;
    }
    // Every line break before the change is one character in the pane and two bytes.
    const std::size_t from = static_cast<std::size_t>(change.position) +
                             static_cast<std::size_t>(doc->findBlock(change.position).blockNumber());
    std::size_t end = from;
    for (int i = 0; i < change.removed; ++i) {
        if (end >= document_.size()) return false;
        end += document_[end] == '\r' ? 2 : 1;
    }
    QTextCursor cursor(document());
    cursor.setPosition(change.position);
    cursor.setPosition(change.position + change.added, QTextCursor::KeepAnchor);
    std::string added;
    AppendDocumentBytes(cursor.selectedText(), added);
    document_.replace(from, end - from, added);
    const std::size_t expected = static_cast<std::size_t>(length) + static_cast<std::size_t>(doc->blockCount() - 1);
    return document_.size() == expected;
}

void DocumentPane::ReplaceDocument(std::string_view bytes) {
    const std::string next = NormaliseLineBreaks(bytes);
    const std::string& now = document_;
    if (next == now) return;

    std::size_t prefix = 0;
    const std::size_t shorter = std::min(now.size(), next.size());
    while (prefix < shorter && now[prefix] == next[prefix]) ++prefix;
    if (prefix > 0 && now[prefix - 1] == '\r') --prefix; // never split a CR LF
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && now[now.size() - 1 - suffix] == next[next.size() - 1 - suffix]) ++suffix;
    if (suffix > 0 && now[now.size() - suffix] == '\n') --suffix;

    // One pane character per byte, except a CR LF, which is one line break.
    const auto charAt = [&](std::size_t byte) {
        return static_cast<int>(byte - static_cast<std::size_t>(std::count(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(byte), '\r')));
    };
    const int from = charAt(prefix);
    const int to = charAt(now.size() - suffix);
    const QString middle = PaneTextOf(std::string_view(next).substr(prefix, next.size() - suffix - prefix));

    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.insertText(middle);
    cursor.endEditBlock();
}

void DocumentPane::LoadDocument(std::string_view bytes) {
    loading_ = true;
    setPlainText(PaneTextOf(NormaliseLineBreaks(bytes)));
    loading_ = false;
    RefreshDocument();
    emit DocumentChanged();
}

std::string DocumentPane::SelectedDocumentText() const {
    std::string out;
    AppendDocumentBytes(textCursor().selectedText(), out);
    return out;
}

std::size_t DocumentPane::SelectionStartByte() const {
    const int start = textCursor().selectionStart();
    // Every line break before the selection is one character in the pane and two bytes.
    return static_cast<std::size_t>(start) + static_cast<std::size_t>(document()->findBlock(start).blockNumber());
}

void DocumentPane::SetCaretToLine(long long line) {
    if (line < 0) return;
    const int last = document()->blockCount() - 1;
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(std::min<long long>(line, last)));
    QTextCursor cursor(block);
    setTextCursor(cursor);
}

void DocumentPane::keyPressEvent(QKeyEvent* event) {
    // A soft line break would be a line on screen but none in the document.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A pasted separator would stay inside its line on screen yet be a line break in the document,
// so the pane's line numbers would no longer be the document's.
void DocumentPane::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QChar(kLineSeparator), QLatin1Char('\n'))
        .replace(QChar(kParagraphSeparator), QLatin1Char('\n'));
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

} // namespace qex
