/*
 * Opens the editor's text to assistive tools through Qt's accessible text interface. Tools count
 * in text offsets, Scintilla in byte positions, so offsets coming in pass through PositionOf and
 * positions going out through OffsetOf; mixing the two goes wrong as soon as a character takes
 * several bytes. Nothing is cached: every answer is asked from the pane at the call. Boundary
 * finds the unit around an offset, and the calls for the text at, before and after an offset are
 * built on it.
 */
#include "app/pane_accessible.h"

#include <algorithm>

#include "app/document_pane.h"

namespace qex {

using Sci = QsciScintillaBase;

PaneAccessible::PaneAccessible(DocumentPane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

// The cast holds because the constructor takes nothing but a DocumentPane.
DocumentPane* PaneAccessible::pane() const { return static_cast<DocumentPane*>(widget()); }

void* PaneAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Without this answer a tool would not find the text methods at all; other interfaces are left
    // to the base class.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The value is the text near the caret: a tool that wants all of it asks the text interface.
QString PaneAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        int start = 0, end = 0;
        return textAtOffset(cursorPosition(), QAccessible::LineBoundary, &start, &end);
    }
    return QAccessibleWidget::text(t);
}

void PaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // There is at most one selection, index 0; any other index gets the empty range 0 to 0.
    if (selectionIndex != 0 || selectionCount() == 0) return;
    *startOffset = pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_GETSELECTIONSTART));
    *endOffset = pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_GETSELECTIONEND));
}

int PaneAccessible::selectionCount() const { return pane()->SelectionLength() > 0 ? 1 : 0; }

// Replaces the present selection, as only one is kept.
void PaneAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

// Going to the caret's own position drops the selection and leaves the caret where it is.
void PaneAccessible::removeSelection(int) { setCursorPosition(cursorPosition()); }

void PaneAccessible::setSelection(int, int startOffset, int endOffset) {
    // The first position becomes the anchor and the second the caret, so the caret ends at
    // endOffset.
    pane()->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(pane()->PositionOf(startOffset)),
                          pane()->PositionOf(endOffset));
}

int PaneAccessible::cursorPosition() const { return pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_GETCURRENTPOS)); }

void PaneAccessible::setCursorPosition(int position) {
    pane()->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pane()->PositionOf(position)));
}

QString PaneAccessible::text(int startOffset, int endOffset) const {
    return pane()->TextBetween(pane()->PositionOf(startOffset), pane()->PositionOf(endOffset));
}

// Gives the unit around offset as start and end, the end being the start of the next unit. In
// "ab\ncd" a line asked for at offset 1 runs from 0 to 3, its line end included, and at offset 4
// from 3 to 5. An offset outside the text is first brought to its nearer end.
void PaneAccessible::Boundary(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    switch (type) {
    case QAccessible::CharBoundary:
        *start = offset;
        *end = pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_POSITIONAFTER,
                                                      static_cast<unsigned long>(pane()->PositionOf(offset))));
        return;
    case QAccessible::NoBoundary:
        *start = 0;
        *end = count;
        return;
    // Words, sentences and paragraphs come here too and get the whole line.
    default: {
        const long line = pane()->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                                static_cast<unsigned long>(pane()->PositionOf(offset)));
        *start = pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
        *end = pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)));
        if (*end < *start) *end = count; // the last line
    }
    }
}

QString PaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                     int* endOffset) const {
    Boundary(offset, type, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString PaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                         int* endOffset) const {
    int start = 0, end = 0;
    Boundary(offset, type, &start, &end);
    // The first unit has nothing before it, and start - 1 would leave the text.
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The offset just before this unit lies in the previous one: in "ab\ncd" a line asked for at
    // offset 4 starts at 3, so offset 2 yields "ab\n".
    return textAtOffset(start - 1, type, startOffset, endOffset);
}

QString PaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                        int* endOffset) const {
    int start = 0, end = 0;
    Boundary(offset, type, &start, &end);
    // The last unit has no successor; the answer is an empty range at the end of the text.
    if (end >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    return textAtOffset(end, type, startOffset, endOffset);
}

int PaneAccessible::characterCount() const { return pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_GETLENGTH)); }

QRect PaneAccessible::characterRect(int offset) const {
    const auto position = static_cast<unsigned long>(pane()->PositionOf(offset));
    // These two messages take the position as their second argument; the first is unused.
    const int x = static_cast<int>(pane()->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(position)));
    const int y = static_cast<int>(pane()->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(position)));
    const int height = static_cast<int>(pane()->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL));
    const QPoint topLeft = pane()->viewport()->mapToGlobal(QPoint(x, y));
    // The width is the font's average, not the character's own, and at least 1 so that the
    // rectangle is never empty in width.
    return {topLeft, QSize(std::max(1, pane()->fontMetrics().averageCharWidth()), height)};
}

int PaneAccessible::offsetAtPoint(const QPoint& point) const {
    // Tools speak in screen coordinates, Scintilla in those of the viewport; characterRect maps
    // the other way.
    const QPoint at = pane()->viewport()->mapFromGlobal(point);
    return pane()->OffsetOf(pane()->SendScintilla(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()),
                                                  static_cast<long>(at.y())));
}

void PaneAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The second position has priority when the range does not fit the view, so the start is
    // passed there.
    pane()->SendScintilla(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(pane()->PositionOf(endIndex)),
                          pane()->PositionOf(startIndex));
}

QString PaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

} // namespace qex
