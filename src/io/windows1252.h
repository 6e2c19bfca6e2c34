// Windows-1252 document bytes <-> the UTF-8 text that the text pane holds.
#pragma once

#include <string>
#include <string_view>

#include "model/messages.h"

namespace qex {

// Message key of the save refusal; its text holds %1 (the character), %2 (its code, hex) and %3 (its line).

// Every byte has a character: the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same value, so nothing is lost.
// ASCII bytes stay as they are, and every other byte becomes a sequence of bytes >= 0x80.
std::string Windows1252ToUtf8(std::string_view bytes);

// A character of a text that Windows-1252 cannot hold.
struct Unencodable {
    char32_t character = 0; // Unicode code point; U+FFFD for bytes that are no UTF-8
    int line = 0;           // 1-based, as the user counts lines
};

// The bytes of a UTF-8 text; a character without a byte becomes '?', and *first names the
// first such one (*first stays as it was when every character has a byte).
std::string Utf8ToWindows1252(std::string_view utf8, Unencodable* first = nullptr);

// The bytes of a UTF-8 text for a save; raises Messages[MsgUnencodableCharacter] naming the
// character and its line, so that nothing is written.
std::string Utf8ToWindows1252ForSave(std::string_view utf8, const MessageTable& messages);

} // namespace qex
