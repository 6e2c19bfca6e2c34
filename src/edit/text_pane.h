// The text pane's editing rules, shared by the editing operations and the window.
#pragma once

#include <string>
#include <string_view>

#include "edit/edit_result.h"

namespace qex {

// Number of the line (0-based, lines separated by CR LF) that holds the byte at offset.
long LineOfOffset(std::string_view text, std::size_t offset);

// Inserts line at line number k: the text has a line k (an empty last line after a final
// line break counts) -> line + CR LF go in front of it; otherwise CR LF + line are appended.
std::string InsertLine(std::string_view text, long k, std::string_view line);

// Appends line: line + CR LF after an empty text or a final line break, else CR LF + line.
void AddLine(std::string& text, std::string_view line);

// Setting the whole text: a change only when the text differs.
EditResult SetText(std::string_view current, std::string text);

// Assigning the text of the line list: line breaks become CR LF first, then as SetText.
EditResult SetLines(std::string_view current, std::string_view text);

} // namespace qex
