// The text pane that holds the document: a Scintilla editor in UTF-8 mode over the stage's
// Windows-1252 bytes, converted at load and save.
#pragma once

#include <QAccessible>
#include <Qsci/qsciscintilla.h>
#include <string>
#include <string_view>
#include <vector>

#include "model/changed_span.h"
#include "model/messages.h"
#include "model/profile_parser.h"

namespace qex {

class DocumentPane : public QsciScintilla, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit DocumentPane(QWidget* parent = nullptr);
    ~DocumentPane() override;

    // The document as the pane holds it, without a copy: UTF-8 with CR LF line breaks. Every
    // byte the parser and the editing operations look at (tags, numbers, quotes, line breaks)
    // is ASCII, the same as in the file, and no other character holds an ASCII byte. Valid
    // until the next change.
    std::string_view Document() const;

    // Replaces the text (UTF-8) as one undo step that touches only the range that differs.
    // Line breaks are normalised first; a text equal to the current one is no change (false).
    bool ReplaceDocument(std::string_view utf8);
    // Replaces the whole text with a stage's Windows-1252 bytes and starts a fresh undo
    // history; always a change.
    void LoadDocument(std::string_view windows1252);
    // The same with a text already in UTF-8 (line breaks normalised first).
    void LoadUtf8(std::string_view utf8);
    // Ends the undo step that typing is gathering: what is typed next undoes on its own.
    void CloseUndoGroup();
    // The stage's bytes for a save; raises the refusal message for a character that
    // Windows-1252 cannot hold.
    std::string BytesForSave(const MessageTable& messages) const;

    // The selection's 0-based byte offset in Document() and its length in bytes.
    std::size_t SelectionStartByte() const;
    std::size_t SelectionLength() const;
    // Caret to column 0 of a 0-based line; a line past the end means the last one.
    void SetCaretToLine(long long line);
    // 0-based line of the caret.
    long long CaretLine() const;

    // The margin marker on the line where the profile reading stopped and the wavy underline
    // on its value; none clears them. Marks nothing anew when the place is the one shown.
    void MarkParseStop(const std::optional<ParseStop>& stop);
    // Whether line (0-based) carries the stop marker.
    bool HasStopMarker(long line) const;

    // What changed since the last call (none: nothing), for a reading of the document that
    // keeps what lies outside the change.
    std::optional<ChangedSpan> TakeChange() { return sinceTaken_.Take(); }
    // What changed since the last SetMark (none: nothing).
    void SetMark() { sinceMark_.Take(); }
    const std::optional<ChangedSpan>& ChangeSinceMark() const { return sinceMark_.span(); }

    // Offsets as assistive tools count them (UTF-16 code units from the start of the text) and
    // byte positions, through the component's line index while a tool listens.
    int OffsetOf(long position) const;
    long PositionOf(int offset) const;
    // The text between two byte positions.
    QString TextBetween(long from, long to) const;

    // Undo and redo as one change each, from wherever the window calls them.
    void Undo();
    void Redo();

signals:
    // Once per change of the text, however many steps the component took for it.
    void DocumentChanged();
    // A change as assistive tools hear of it, once the text is whole: inserted or removed, at
    // offset (UTF-16 code units from the start), text. Only while a tool listens.
    void TextReported(bool inserted, int offset, const QString& text);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // Changes made inside one scope raise DocumentChanged once, when the outermost one ends.
    class ChangeScope {
    public:
        explicit ChangeScope(DocumentPane& pane);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        DocumentPane& pane_;
    };

    void TextModified(int position, int type, int length);
    // With an assistive tool listening, each change is reported to it once the text is whole,
    // with the span it touched; the component's own report (a count of characters from the
    // start of the text) stays off.
    void accessibilityActiveChanged(bool active) override;
    void ReportChanges();
    // The whole text replaced by text, UTF-8 with CR LF breaks only.
    void LoadNormalised(std::string_view text);
    void SetUpLook();
    void FitLineNumberMargin();

    int scopes_ = 0;
    bool changed_ = false;
    bool flushQueued_ = false;
    int lineNumberDigits_ = 0;
    std::optional<ParseStop> shownStop_;
    ChangeTracker sinceTaken_, sinceMark_;
    bool reporting_ = false; // an assistive tool listens
    struct Report {
        bool inserted;
        int offset;     // [UTF-16 code units] where the change starts
        long position;  // [bytes] the same place
        int length;     // [bytes] of the text inserted
        QString text;   // removed text; an inserted one is read once the text is whole
    };
    std::vector<Report> reports_; // changes of the current scope, for the assistive tool
};

} // namespace qex
