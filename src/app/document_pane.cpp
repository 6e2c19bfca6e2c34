/*
 * Wraps a Scintilla editor around an XML text held in UTF-8, while files are read and saved as
 * Windows-1252. Text comes in whole through the load methods, which drop the undo history, or
 * through ReplaceDocument, which edits just the part that differs. The component announces
 * insertions and deletions beforehand to TextModified, which feeds two change trackers and, while
 * an assistive tool listens, queues reports. ChangeScope holds the announcement back until the
 * outermost scope closes; then the margin is fitted, the reports go out and DocumentChanged
 * follows, once per batch.
 */
#include "app/document_pane.h"

#include <QAccessibleWidget>
#include <QMimeData>
#include <Qsci/qscilexerxml.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/pane_accessible.h"
#include "io/windows1252.h"
#include "model/line_breaks.h"

namespace qex {
namespace {

constexpr int kLineNumberMargin = 0;
constexpr int kStopMarkerMargin = 1;
constexpr int kFoldMargin = 2;
constexpr int kStopMarker = 1;
constexpr int kStopIndicator = 8; // the first indicator left to the application

// UTF-8 continuation bytes have the form 10xxxxxx. In C3 BC the second byte masks to 80 and counts
// as one, the lead byte masks to C0 and does not.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first byte at or after from outside ASCII; text.size() when none is. Eight bytes at a time.
std::size_t NextHighByte(std::string_view text, std::size_t from) {
    // One top bit for each of the eight bytes: a non-zero result says that some byte in the word
    // is not ASCII, and the byte loop below then finds which. The memcpy allows reading at an
    // unaligned address.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::uint64_t word = 0; from + sizeof word <= text.size(); from += sizeof word) {
        std::memcpy(&word, text.data() + from, sizeof word);
        if (word & kHighBits) break;
    }
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0x80) == 0) ++from;
    return from;
}

// Windows-1252 in UTF-8: the runs of ASCII between the other bytes are copied whole.
std::string Utf8OfWindows1252(std::string_view bytes) {
    std::string out;
    // The extra sixteenth is room for characters that grow to two or three bytes; a text with more
    // of them just makes the string grow again.
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t high = NextHighByte(bytes, from);
        out.append(bytes.substr(from, high - from));
        if (high == bytes.size()) break;
        out += Windows1252ToUtf8(bytes.substr(high, 1));
        from = high + 1;
    }
    return out;
}

// A position inside a UTF-8 sequence or between CR and LF is no place to cut the text.
bool IsInsideCharacter(std::string_view text, std::size_t at) {
    // Both ends of the text are valid cuts, and returning here also keeps the reads at at - 1 and
    // at in range.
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

// Whether an assistive tool listens, as the platform last said.
class ToolWatch : public QAccessible::ActivationObserver {
public:
    bool listening = QAccessible::isActive();
    void accessibilityActiveChanged(bool active) override { listening = active; }
};

ToolWatch& Tools() {
    // Created once and never deleted, so the pointer handed to QAccessible stays valid until the
    // program ends.
    static ToolWatch* const watch = [] {
        auto* w = new ToolWatch; // lives as long as the program
        QAccessible::installActivationObserver(w);
        return w;
    }();
    return *watch;
}

// The pane's own description for assistive tools, which counts nothing from the start of the
// text (the component's would, on every caret move and repaint).
QAccessibleInterface* PaneAccessibleFactory(const QString& className, QObject* object) {
    // The class name must match before the static_cast below; for other objects nullptr lets Qt
    // ask its remaining factories.
    if (className != QLatin1String(DocumentPane::staticMetaObject.className()) || !object || !object->isWidgetType())
        return nullptr;
    return new PaneAccessible(static_cast<DocumentPane*>(object));
}

} // namespace

// Scopes nest by counting. An Undo called within event() raises the count to 2; its own end leaves
// 1 and announces nothing, and the end of event() reaches 0 and announces once.
DocumentPane::ChangeScope::ChangeScope(DocumentPane& pane) : pane_(pane) { ++pane_.scopes_; }

DocumentPane::ChangeScope::~ChangeScope() {
    if (--pane_.scopes_ == 0 && pane_.changed_) {
        // Cleared before anything is announced, so a listener that edits the text in response sets
        // it afresh and gets its own announcement.
        pane_.changed_ = false;
        pane_.FitLineNumberMargin();
        pane_.ReportChanges();
        emit pane_.DocumentChanged();
    }
}

DocumentPane::DocumentPane(QWidget* parent) : QsciScintilla(parent) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(PaneAccessibleFactory);
        return true;
    }();
    (void)accessibleInstalled;
    setUtf8(true);
    setEolMode(EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);
    setWrapMode(WrapNone);
    SetUpLook();
    // An observer hears only of later changes, so the present state is passed in by hand. This
    // call also sets the event mask, which is needed whether or not a tool listens.
    accessibilityActiveChanged(Tools().listening);
    QAccessible::installActivationObserver(this);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                TextModified(position, type, length);
            });
}

// XML in quiet colours, line numbers, a margin for the stop marker, folding of the blocks.
void DocumentPane::SetUpLook() {
    const QFont font(QStringLiteral("DejaVu Sans Mono"), 9);
    auto* lexer = new QsciLexerXML(this);
    lexer->setDefaultFont(font);
    // Style -1 stands for all styles, so these general settings must come before the colours of
    // single styles, which they would overwrite.
    lexer->setFont(font, -1);
    lexer->setDefaultPaper(Qt::white);
    lexer->setPaper(Qt::white, -1);
    lexer->setDefaultColor(QColor(0x30, 0x30, 0x30));
    lexer->setColor(QColor(0x30, 0x30, 0x30), -1);
    const QColor tag(0x2a, 0x4a, 0x7a), attribute(0x6a, 0x4a, 0x2a), value(0x2a, 0x6a, 0x3a), comment(0x8a, 0x8a, 0x8a);
    for (int style : {QsciLexerHTML::Tag, QsciLexerHTML::UnknownTag, QsciLexerHTML::XMLTagEnd, QsciLexerHTML::XMLStart,
                      QsciLexerHTML::XMLEnd}) {
        lexer->setColor(tag, style);
    }
    for (int style : {QsciLexerHTML::Attribute, QsciLexerHTML::UnknownAttribute}) lexer->setColor(attribute, style);
    for (int style :
         {QsciLexerHTML::HTMLDoubleQuotedString, QsciLexerHTML::HTMLSingleQuotedString, QsciLexerHTML::HTMLNumber}) {
        lexer->setColor(value, style);
    }
    lexer->setColor(comment, QsciLexerHTML::HTMLComment);
    lexer->setFoldCompact(false);
    setLexer(lexer);
    SendScintilla(SCI_SETPROPERTY, "fold.html", "1");

    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginsFont(font);
    setMarginsForegroundColor(QColor(0x80, 0x80, 0x80));
    setMarginsBackgroundColor(QColor(0xf4, 0xf4, 0xf4));
    setMarginType(kStopMarkerMargin, SymbolMargin);
    setMarginWidth(kStopMarkerMargin, 12);
    // The mask has one bit per marker number, so this margin shows marker 1 and leaves the fold
    // margin's symbols out.
    setMarginMarkerMask(kStopMarkerMargin, 1 << kStopMarker);
    markerDefine(RightTriangle, kStopMarker);
    setMarkerBackgroundColor(QColor(0xc0, 0x20, 0x20), kStopMarker);
    setMarkerForegroundColor(QColor(0xc0, 0x20, 0x20), kStopMarker);
    setFolding(BoxedTreeFoldStyle, kFoldMargin);
    SendScintilla(SCI_INDICSETSTYLE, static_cast<unsigned long>(kStopIndicator), static_cast<long>(INDIC_SQUIGGLE));
    SendScintilla(SCI_INDICSETFORE, static_cast<unsigned long>(kStopIndicator), QColor(0xd0, 0x00, 0x00));
    FitLineNumberMargin();
}

void DocumentPane::FitLineNumberMargin() {
    // The width follows the number of digits, with room for at least three and one to spare: 7
    // lines give "9999", 1200 lines give "99999". Since the margin changes only with the digit
    // count, typing within the same count costs no new layout.
    const int digits = static_cast<int>(QString::number(std::max(1, lines())).size());
    if (digits == lineNumberDigits_) return;
    lineNumberDigits_ = digits;
    setMarginWidth(kLineNumberMargin, QString(std::max(digits, 3) + 1, QLatin1Char('9')));
}

void DocumentPane::MarkParseStop(const std::optional<ParseStop>& stop) {
    const auto same = [](const ParseStop& a, const ParseStop& b) {
        return a.line == b.line && a.begin == b.begin && a.end == b.end;
    };
    // The same stop again changes nothing, which spares the component clearing and redrawing its
    // marks after each parse.
    if (stop.has_value() == shownStop_.has_value() && (!stop || same(*stop, *shownStop_))) return;
    const long length = SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(kStopMarker));
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kStopIndicator));
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
    shownStop_ = stop;
    if (!stop) return;
    markerAdd(static_cast<int>(stop->line), kStopMarker);
    // An empty value underlines its two quotes.
    const long from = static_cast<long>(stop->begin == stop->end && stop->begin > 0 ? stop->begin - 1 : stop->begin);
    // With begin and end both 10, the range becomes 9 to 11, the bytes on either side of the empty
    // value. The end is held to the text's length, and a range left empty by that is not drawn.
    const long to = std::min(length, static_cast<long>(stop->begin == stop->end ? stop->end + 1 : stop->end));
    if (to > from) SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), to - from);
}

bool DocumentPane::HasStopMarker(long line) const {
    return (SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line)) & (1 << kStopMarker)) != 0;
}

// QAccessible keeps a bare pointer to the observer and would call into a destroyed pane if it
// stayed registered.
DocumentPane::~DocumentPane() { QAccessible::removeActivationObserver(this); }

// The component reports every inserted or deleted text to the accessibility layer with its
// character offset, counted from the start of the text: a pass over the whole document per
// keystroke. The pane reports them itself (ReportChanges), from the announcements before each
// change, and keeps the line index that turns positions into offsets only while a tool listens.
void DocumentPane::accessibilityActiveChanged(bool active) {
    // TextModified depends on the two announcements before a change; the fold event is kept for
    // the component's own folding. The mask is set ahead of the early return below, so that the
    // constructor's call sets it even when the reporting state does not change.
    const int announced = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CHANGEFOLD;
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(announced));
    if (active == reporting_) return;
    reporting_ = active;
    // The component counts the requests for this index, so each allocation needs one release; the
    // comparison with reporting_ above keeps the two paired.
    SendScintilla(active ? SCI_ALLOCATELINECHARACTERINDEX : SCI_RELEASELINECHARACTERINDEX,
                  static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
    reports_.clear();
}

// Positions are UTF-8 bytes, offsets are UTF-16 units. With the index, the units before the line
// are looked up and only the line's own are counted: if the line starts at byte 100 with 98 units
// before it, and "über" follows, byte 105 is 98 + 4 = 102. Without the index the count runs from
// the start of the text.
int DocumentPane::OffsetOf(long position) const {
    const auto at = static_cast<unsigned long>(position);
    if (!reporting_) return static_cast<int>(SendScintilla(SCI_COUNTCODEUNITS, 0UL, position));
    const auto line = static_cast<unsigned long>(SendScintilla(SCI_LINEFROMPOSITION, at));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    return static_cast<int>(SendScintilla(SCI_INDEXPOSITIONFROMLINE, line,
                                          static_cast<long>(SC_LINECHARACTERINDEX_UTF16)) +
                            SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), position));
}

// The reverse of OffsetOf: in the same example offset 102 lies 4 units past the line's 98, and
// stepping 4 units on from byte 100 gives 105. Negative offsets count as 0.
long DocumentPane::PositionOf(int offset) const {
    offset = std::max(offset, 0);
    if (!reporting_) return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, 0UL, static_cast<long>(offset));
    const auto line = static_cast<unsigned long>(SendScintilla(SCI_LINEFROMINDEXPOSITION,
                                                               static_cast<unsigned long>(offset),
                                                               static_cast<long>(SC_LINECHARACTERINDEX_UTF16)));
    const long base = SendScintilla(SCI_INDEXPOSITIONFROMLINE, line, static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), offset - base);
}

QString DocumentPane::TextBetween(long from, long to) const {
    const std::string_view text = Document();
    // Both ends are held inside the text and the end no lower than the start, so a reversed or
    // overlong range gives a shorter or empty string.
    const auto a = static_cast<std::size_t>(std::clamp<long>(from, 0, static_cast<long>(text.size())));
    const auto b = static_cast<std::size_t>(std::clamp<long>(to, static_cast<long>(a), static_cast<long>(text.size())));
    return QString::fromUtf8(text.data() + a, static_cast<qsizetype>(b - a));
}

void DocumentPane::ReportChanges() {
    std::vector<Report> reports;
    // Swapped into a local list first: a listener may edit the text, and its new reports must not
    // be added to the vector being walked.
    reports.swap(reports_);
    for (const Report& r : reports) {
        // An insertion is announced before its text is in the document, so it is read here; a
        // deleted text is gone by now and was kept in the report.
        const QString text = r.inserted ? TextBetween(r.position, r.position + r.length) : r.text;
        emit TextReported(r.inserted, r.offset, text);
        if (r.inserted) {
            QAccessibleTextInsertEvent event(this, r.offset, text);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextRemoveEvent event(this, r.offset, text);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void DocumentPane::TextModified(int position, int type, int length) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    // This runs before the component changes its text, so the offset and the deleted piece below
    // are still read from the old state. Reading them after the change would give the wrong text.
    changed_ = true;
    if (reporting_) {
        const bool inserted = (type & SC_MOD_BEFOREINSERT) != 0;
        reports_.push_back({inserted, OffsetOf(position), position, length,
                            inserted ? QString() : TextBetween(position, position + length)});
    }
    const auto at = static_cast<std::size_t>(position), count = static_cast<std::size_t>(length);
    for (ChangeTracker* tracker : {&sinceTaken_, &sinceMark_}) {
        if (type & SC_MOD_BEFOREINSERT) {
            tracker->Inserted(at, count);
        } else {
            tracker->Deleted(at, count);
        }
    }
    // A change from outside every scope (none is known) is announced once the event loop runs
    // again, when the text is complete.
    if (scopes_ == 0 && !flushQueued_) {
        // One queued call serves all changes made until the event loop runs. Opening and closing a
        // scope there is enough, as its destructor finds changed_ set and announces.
        flushQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                flushQueued_ = false;
                ChangeScope flush(*this);
            },
            Qt::QueuedConnection);
    }
}

bool DocumentPane::event(QEvent* event) {
    // Whatever the base class does for one event, such as a key that replaces a selection, is a
    // deletion and an insertion to TextModified but a single DocumentChanged to listeners.
    ChangeScope scope(*this);
    return QsciScintilla::event(event);
}

bool DocumentPane::viewportEvent(QEvent* event) {
    ChangeScope scope(*this);
    return QsciScintilla::viewportEvent(event);
}

// The view points into the component's own buffer and holds only until the text is next modified;
// copy what must outlast an edit.
std::string_view DocumentPane::Document() const {
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    return text ? std::string_view(text, length) : std::string_view();
}

// Replaces the middle between the common beginning and the common end, so that undo and marks
// elsewhere keep their place. From "<a>1</a>" to "<a>25</a>" the prefix is 3 bytes and the suffix
// 4, and byte 3 alone gives way to "25". Returns false, with no undo step, when the text is
// already the same.
bool DocumentPane::ReplaceDocument(std::string_view utf8) {
    const std::string next = NormaliseLineBreaks(utf8);
    const std::string_view now = Document();
    if (next == now) return false;

    const std::size_t shorter = std::min(now.size(), next.size());
    // Equal bytes may end within a character: "é" and "è" are C3 A9 and C3 A8 and share C3. The
    // prefix then steps back to the character's start.
    std::size_t prefix = 0;
    while (prefix < shorter && now[prefix] == next[prefix]) ++prefix;
    while (IsInsideCharacter(now, prefix) || IsInsideCharacter(next, prefix)) --prefix;
    // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix takes 2 bytes, which
    // leaves none for the suffix; counting 2 there as well would make the length of the middle
    // wrap below zero.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && now[now.size() - 1 - suffix] == next[next.size() - 1 - suffix]) ++suffix;
    while (suffix > 0 &&
           (IsInsideCharacter(now, now.size() - suffix) || IsInsideCharacter(next, next.size() - suffix))) {
        --suffix;
    }
    const std::string_view middle = std::string_view(next).substr(prefix, next.size() - suffix - prefix);

    ChangeScope scope(*this);
    // Deletion and insertion are grouped, so one undo brings back the old text. The view now is
    // not read again after this, only its size.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(prefix), static_cast<long>(now.size() - suffix));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(middle.size()), middle.data());
    SendScintilla(SCI_ENDUNDOACTION);
    return true;
}

// ASCII reads the same in UTF-8: such a stage goes to the component as it was read, in one copy.
void DocumentPane::LoadDocument(std::string_view windows1252) {
    if (NextHighByte(windows1252, 0) == windows1252.size()) {
        LoadUtf8(windows1252);
    } else {
        LoadUtf8(Utf8OfWindows1252(windows1252));
    }
}

void DocumentPane::LoadUtf8(std::string_view utf8) {
    // A text whose breaks are already CR LF is passed on as it is, which saves a copy of the whole
    // document.
    if (CrLfBreaksOnly(utf8)) {
        LoadNormalised(utf8);
    } else {
        LoadNormalised(NormaliseLineBreaks(utf8));
    }
}

void DocumentPane::LoadNormalised(std::string_view text) {
    // text must not be a view from Document(): the component's buffer is emptied before the new
    // text is added from it.
    ChangeScope scope(*this);
    // The old text's undo steps would lead into another file, and the load itself is no step.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(text.size()), text.data());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0UL);
    // Loading an empty text over an empty one modifies nothing, so the flag is set by hand and the
    // load is announced all the same.
    changed_ = true;
}

// An empty action is a boundary the component never merges typing across.
void DocumentPane::CloseUndoGroup() {
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_ENDUNDOACTION);
}

std::string DocumentPane::BytesForSave(const MessageTable& messages) const {
    return NormaliseLineBreaks(Utf8ToWindows1252ForSave(Document(), messages));
}

std::size_t DocumentPane::SelectionStartByte() const {
    return static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
}

std::size_t DocumentPane::SelectionLength() const {
    // The component gives the start as the lower end whichever way the user selected, so the
    // difference is never negative.
    return static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART));
}

void DocumentPane::SetCaretToLine(long long line) {
    if (line < 0) return;
    const long last = SendScintilla(SCI_GETLINECOUNT) - 1;
    const auto target = static_cast<unsigned long>(std::min<long long>(line, last));
    // Opens any fold that hides the line before the caret goes there.
    SendScintilla(SCI_ENSUREVISIBLE, target);
    SendScintilla(SCI_GOTOLINE, target);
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

// The component answers these with the paragraph around the caret, which in a stage without
// blank lines is the whole text, on every caret move. The caret's line serves an input method
// as well, cut to a few hundred characters on either side of the caret.
QVariant DocumentPane::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImSurroundingText:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor: break;
    default: return QsciScintilla::inputMethodQuery(query);
    }
    constexpr long kContext = 512;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    // The piece stays within the caret's line and within 512 bytes on either side. On a line from
    // byte 0 to 5000 with the caret at 2000 it runs from 1488 to 2512.
    long from = std::max(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)), caret - kContext);
    long to = std::min(SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)), caret + kContext);
    const std::string_view text = Document();
    while (from > 0 && IsContinuationByte(text[static_cast<std::size_t>(from)])) --from;
    while (to < static_cast<long>(text.size()) && IsContinuationByte(text[static_cast<std::size_t>(to)])) ++to;
    const auto piece = [&](long a, long b) {
        return QString::fromUtf8(text.data() + a, static_cast<qsizetype>(std::max(0L, b - a)));
    };
    switch (query) {
    case Qt::ImCursorPosition: return static_cast<int>(piece(from, caret).size());
    // Cursor and anchor are counted in UTF-16 units from the same start as the surrounding text,
    // so they index into it. An anchor outside the piece is moved to its nearer edge.
    case Qt::ImAnchorPosition: return static_cast<int>(piece(from, std::clamp(anchor, from, to)).size());
    case Qt::ImTextBeforeCursor: return piece(from, caret);
    case Qt::ImTextAfterCursor: return piece(caret, to);
    default: return piece(from, to);
    }
}

QByteArray DocumentPane::fromMimeData(const QMimeData* source, bool& rectangular) const {
    QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    // The base call sets this flag, so it can be tested only afterwards. The breaks of a
    // rectangular selection separate its rows, and its text is left untouched.
    if (rectangular) return text;
    const std::string pasted = PastedText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return QByteArray(pasted.data(), static_cast<qsizetype>(pasted.size()));
}

} // namespace qex
