// INI files (settings and language): section headers in brackets, key=value lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

inline constexpr std::size_t kMaxIniValue = 2047; // characters a read returns at most

// Reading: a missing file, section or key gives the default; names are compared ignoring
// ASCII case. Writing replaces a key where it stands and keeps every other line; each write
// replaces the file atomically at once.
class IniFile {
public:
    enum class Text {
        Bytes, // values as stored (the settings file: paths are byte strings)
        Utf8,  // values in UTF-8; a file that is not valid UTF-8 is read as Windows-1252
    };

    // Reads the file if it is there; a missing or unreadable file reads as empty and is not
    // created until a write.
    explicit IniFile(std::string path, Text text = Text::Bytes);

    const std::string& path() const { return path_; }

    // Blanks around the value dropped, one pair of matching quotes removed, at most
    // kMaxIniValue characters; a present empty value is "". The default loses trailing blanks.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal with optional sign, or hexadecimal after "0x" or "$"; anything else gives fallback.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // An integer; anything but 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // A missing file or section is created. Raises "Unable to write to <path>: <reason>" and
    // leaves the file as it was.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    struct Line {
        std::string text;   // without its line break
        std::string ending; // "\r\n", "\n" or "" for a last line without one
    };
    // Index of the section header and of the key line inside it; npos when missing.
    std::size_t FindSection(std::string_view section) const;
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    std::size_t SectionEnd(std::size_t header) const; // one past its last non-blank line
    [[noreturn]] void WriteFailed(const std::string& reason) const;

    std::string path_;
    std::string bom_; // kept as the file had it
    std::vector<Line> lines_;
    bool utf8_ = false;       // count characters as UTF-8 code points
    bool unreadable_ = false; // exists but could not be read: writing would lose it
    std::string unreadableReason_;
};

} // namespace qex
