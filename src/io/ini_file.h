// INI files (settings and language): section headers in brackets, key=value lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
        std::size_t start, size; // the line's text in text_, without its line break
        std::size_t next;        // where the next line starts
    };
    // A name (section or key, ASCII lower case hashed) and the line where it stands, sorted so
    // that the first line of a name comes first.
    struct NameAt {
        std::uint64_t hash;
        std::size_t line;
        auto operator<=>(const NameAt&) const = default;
    };

    std::string_view TextOf(std::size_t line) const;
    void Split(); // lines_ and the section index from text_
    // Index of the first section header of that name and of the first key line of that name
    // inside it; npos when missing. A section's keys are indexed when it is first asked for one:
    // a read looks up, it never searches the file.
    std::size_t FindSection(std::string_view section) const;
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    std::size_t SectionEnd(std::size_t header) const; // one past its last non-blank line
    [[noreturn]] void WriteFailed(const std::string& reason) const;

    std::string path_;
    std::string bom_;  // kept as the file had it
    std::string text_; // the file's text after the BOM (UTF-8 when read as such)
    std::vector<Line> lines_;
    std::vector<NameAt> sections_;
    mutable std::unordered_map<std::size_t, std::vector<NameAt>> keys_; // by header line
    bool utf8_ = false;       // count characters as UTF-8 code points
    bool unreadable_ = false; // exists but could not be read: writing would lose it
    std::string unreadableReason_;
};

} // namespace qex
