#include "app/document_pane.h"

#include <QMimeData>
#include <algorithm>

#include "io/windows1252.h"
#include "model/line_breaks.h"

namespace qex {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A position inside a UTF-8 sequence or between CR and LF is no place to cut the text.
bool IsInsideCharacter(std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    return IsContinuationByte(text[at]) || (text[at - 1] == '\r' && text[at] == '\n');
}

// Pasted or dropped line and paragraph separators (U+2028, U+2029) would stay inside their
// line on screen yet read as breaks to a reader of the file; they become real lines.
std::string PastedText(std::string_view utf8) {
    std::string text(utf8);
    for (const std::string_view separator : {std::string_view("\xE2\x80\xA8"), std::string_view("\xE2\x80\xA9")}) {
        for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 2)) {
            text.replace(at, separator.size(), "\r\n");
        }
    }
    return NormaliseLineBreaks(text);
}

} // namespace

DocumentPane::ChangeScope::ChangeScope(DocumentPane& pane) : pane_(pane) { ++pane_.scopes_; }

DocumentPane::ChangeScope::~ChangeScope() {
    if (--pane_.scopes_ == 0 && pane_.changed_) {
        pane_.changed_ = false;
        emit pane_.DocumentChanged();
    }
}

DocumentPane::DocumentPane(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setEolMode(EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);
    setWrapMode(WrapNone);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) { TextModified(type); });
}

void DocumentPane::TextModified(int type) {
    if (!(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))) return;
    if (scopes_ > 0) {
        changed_ = true;
    } else {
        emit DocumentChanged();
    }
}

bool DocumentPane::event(QEvent* event) {
    ChangeScope scope(*this);
    return QsciScintilla::event(event);
}

bool DocumentPane::viewportEvent(QEvent* event) {
    ChangeScope scope(*this);
    return QsciScintilla::viewportEvent(event);
}

std::string_view DocumentPane::Document() const {
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    return text ? std::string_view(text, length) : std::string_view();
}

bool DocumentPane::ReplaceDocument(std::string_view utf8) {
    const std::string next = NormaliseLineBreaks(utf8);
    const std::string_view now = Document();
    if (next == now) return false;

    const std::size_t shorter = std::min(now.size(), next.size());
    std::size_t prefix = 0;
    while (prefix < shorter && now[prefix] == next[prefix]) ++prefix;
    while (IsInsideCharacter(now, prefix) || IsInsideCharacter(next, prefix)) --prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && now[now.size() - 1 - suffix] == next[next.size() - 1 - suffix]) ++suffix;
    while (suffix > 0 && (IsInsideCharacter(now, now.size() - suffix) || IsInsideCharacter(next, next.size() - suffix))) {
        --suffix;
    }
    const std::string_view middle = std::string_view(next).substr(prefix, next.size() - suffix - prefix);

    ChangeScope scope(*this);
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(prefix), static_cast<long>(now.size() - suffix));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(middle.size()), middle.data());
    SendScintilla(SCI_ENDUNDOACTION);
    return true;
}

void DocumentPane::LoadDocument(std::string_view windows1252) {
    const std::string text = Windows1252ToUtf8(NormaliseLineBreaks(windows1252));
    ChangeScope scope(*this);
    // The old text's undo steps would lead into another file, and the load itself is no step.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(text.size()), text.data());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0UL);
    changed_ = true;
}

std::string DocumentPane::BytesForSave(const MessageTable& messages) const {
    return NormaliseLineBreaks(Utf8ToWindows1252ForSave(Document(), messages));
}

std::size_t DocumentPane::SelectionStartByte() const {
    return static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
}

std::size_t DocumentPane::SelectionLength() const {
    return static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART));
}

void DocumentPane::SetCaretToLine(long long line) {
    if (line < 0) return;
    const long last = SendScintilla(SCI_GETLINECOUNT) - 1;
    SendScintilla(SCI_GOTOLINE, static_cast<unsigned long>(std::min<long long>(line, last)));
}

long long DocumentPane::CaretLine() const {
    return SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
}

void DocumentPane::Undo() {
    ChangeScope scope(*this);
    SendScintilla(SCI_UNDO);
}

void DocumentPane::Redo() {
    ChangeScope scope(*this);
    SendScintilla(SCI_REDO);
}

QByteArray DocumentPane::fromMimeData(const QMimeData* source, bool& rectangular) const {
    const QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    if (rectangular) return text;
    const std::string pasted = PastedText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return QByteArray(pasted.data(), static_cast<qsizetype>(pasted.size()));
}

} // namespace qex
