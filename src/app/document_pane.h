// The text pane that holds the document, kept in step with its Windows-1252 bytes.
#pragma once

#include <QPlainTextEdit>
#include <optional>
#include <string>
#include <string_view>

namespace qex {

// Appends the document bytes of text as the pane holds it: paragraph and line separators
// become CR LF, every other character its Windows-1252 byte ('?' when it has none).
void AppendDocumentBytes(const QString& paneText, std::string& out);

class DocumentPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DocumentPane(QWidget* parent = nullptr);

    // Windows-1252 bytes with CR LF line breaks, current after every change.
    const std::string& Document() const { return document_; }

    // Replaces the text as one undo step that touches only the range that differs. Line
    // breaks are normalised first; a text equal to the current one is no change.
    void ReplaceDocument(std::string_view bytes);
    // Replaces the whole text and starts a fresh undo history; always a change.
    void LoadDocument(std::string_view bytes);

    // The selection as document bytes, and its 0-based byte offset in Document().
    std::string SelectedDocumentText() const;
    std::size_t SelectionStartByte() const;
    // Caret to column 0 of a 0-based line; a line past the end means the last one.
    void SetCaretToLine(long long line);

signals:
    void DocumentChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    struct Change {
        int position, removed, added; // in pane characters, as the text document reports them
    };
    void RefreshDocument();
    // Patches the bytes of one reported change; false when the report does not add up.
    bool PatchDocument(const Change& change);

    std::string document_;
    std::optional<Change> pendingChange_;
    bool loading_ = false;
};

} // namespace qex
