// Which language key (strN) words each caption, title, tooltip and placeholder of the windows,
// by the role name of the widget that shows it.
#pragma once

#include <QString>
#include <map>
#include <vector>

#include "model/messages.h"

class QWidget;

namespace qex {

class Language;

enum class CaptionPart {
    Text,        // a label's, button's or check box's text, a group box's title
    Title,       // a window's title
    Tab,         // the tab of a page
    ToolTip,     // a tooltip; on a button without text also its accessible name
    Placeholder, // a line edit's placeholder
};

struct CaptionRow {
    int key;            // N of strN
    const char* widget; // object name of the widget
    CaptionPart part;
    const char* german; // built-in text; nullptr: the message's own (DefaultMessage)
};

// Every caption that a language words.
const std::vector<CaptionRow>& CaptionRows();

// Captions that read the same in every language.
struct FixedCaption {
    const char* widget;
    CaptionPart part;
    const char* text;
};
const std::vector<FixedCaption>& FixedCaptions();

// Widgets whose text is data or a message filled in by the program, not a caption.
bool ShowsData(const QString& widgetName);

// The texts of every caption key in language, after its messages have been stored.
using CaptionTexts = std::map<int, QString>;
CaptionTexts CaptionTextsOf(const Language& language, const MessageTable& messages);

// Sets the captions of root and of its children by both tables; widgets not there are skipped.
void ApplyCaptions(QWidget* root, const CaptionTexts& texts);

} // namespace qex
