/*
 * Loads an INI file into lines that each keep their text and their own line break, and scans those
 * lines afresh for every lookup. A read goes from section header to key line to value, and the
 * integer and boolean forms build on the string form. A write edits a copy of the lines, saves the
 * whole file, and only then makes the copy the object's state, so a failed write leaves memory as
 * it was.
 */
#include "io/ini_file.h"

#include <optional>
#include <sys/stat.h>

#include "io/atomic_file.h"
#include "io/file_read.h"
#include "io/windows1252.h"
#include "model/extended.h"
#include "model/number_text.h"

namespace qex {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool Quoted(std::string_view s) { return s.size() >= 2 && IsQuote(s.front()) && s.front() == s.back(); }

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so 0xC3 0xBC counts as two
        // bytes, while a lone 0xFC fits no pattern, gets n = 0 and fails. The length is checked
        // against the end before the loop below reads ahead.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// The header's name, or nullopt for a line that is no section header.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    // Without a closing bracket find gives npos and substr takes the rest, so "[general" still
    // names the section general.
    return Trim(line.substr(0, line.find(']')));
}

// The key of a key=value line (comments starting with ";" have none).
std::optional<std::string_view> KeyName(std::string_view line) {
    const std::string_view t = Trim(line);
    const auto eq = t.find('=');
    if (t.empty() || t.front() == ';' || t.front() == '[' || eq == std::string_view::npos) return std::nullopt;
    return Trim(t.substr(0, eq));
}

} // namespace

IniFile::IniFile(std::string path, Text text) : path_(std::move(path)) {
    struct stat st {};
    // A path that stat cannot reach leaves the object empty but writable, whereas a failed read
    // below blocks later writes.
    if (::stat(path_.c_str(), &st) != 0) return;
    std::string bytes;
    try {
        bytes = ReadRegularFile(path_);
    } catch (const Error& e) {
        unreadable_ = true;
        unreadableReason_ = e.what();
        return;
    }
    if (bytes.starts_with(kBom)) {
        // The mark is cut off so that it does not hide a header on the first line; WriteString
        // puts it back in front.
        bom_ = kBom;
        bytes.erase(0, kBom.size());
    }
    utf8_ = IsValidUtf8(bytes);
    if (text == Text::Utf8 && !utf8_) {
        bytes = Windows1252ToUtf8(bytes);
        utf8_ = true;
    }
    for (std::size_t start = 0; start < bytes.size();) {
        const auto lf = bytes.find('\n', start);
        std::string_view line =
            std::string_view(bytes).substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        Line l;
        if (lf != std::string::npos) l.ending = line.ends_with('\r') ? "\r\n" : "\n";
        if (line.ends_with('\r')) line.remove_suffix(1);
        l.text = line;
        lines_.push_back(std::move(l));
        start = lf == std::string::npos ? bytes.size() : lf + 1;
    }
}

std::size_t IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = HeaderName(lines_[i].text);
        if (name && SameName(*name, section)) return i;
    }
    return std::string::npos;
}

std::size_t IniFile::FindKey(std::size_t header, std::string_view key) const {
    // The header must be a real index, since npos + 1 wraps to 0 and would search from the top of
    // the file. Stopping at the next header keeps keys of the same name in other sections out.
    for (std::size_t i = header + 1; i < lines_.size() && !HeaderName(lines_[i].text); ++i) {
        const auto name = KeyName(lines_[i].text);
        if (name && SameName(*name, key)) return i;
    }
    return std::string::npos;
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    for (std::size_t i = header + 1; i < lines_.size() && !HeaderName(lines_[i].text); ++i) {
        if (!Trim(lines_[i].text).empty()) end = i + 1;
    }
    return end;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const std::size_t header = FindSection(section);
    const std::size_t at = header == std::string::npos ? header : FindKey(header, key);
    if (at == std::string::npos) {
        while (!fallback.empty() && IsBlank(fallback.back())) fallback.remove_suffix(1);
        return std::string(fallback);
    }
    const std::string_view line = lines_[at].text;
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (Quoted(value)) value = value.substr(1, value.size() - 2);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool continuation = utf8_ && (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
        // The cut comes where character kMaxIniValue + 1 begins, so a multi-byte UTF-8 character
        // is never split. When utf8_ is false every byte counts as one character.
        if (!continuation && ++characters > kMaxIniValue) return std::string(value.substr(0, i));
    }
    return std::string(value);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const std::string text = ReadString(section, key, "");
    try {
        return StrToInt(text);
    } catch (const Error&) {
        return fallback;
    }
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteFailed(const std::string& reason) const {
    throw Error("Unable to write to " + path_ + ": " + reason);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // An unreadable file left lines_ empty, so saving now would replace its whole content with
    // this one key.
    if (unreadable_) WriteFailed(unreadableReason_);
    if (value.find_first_of("\r\n") != std::string_view::npos)
        WriteFailed("the value of " + std::string(key) + " holds a line break");
    // Blanks at either end or enclosing quotes would be lost on reading; quotes keep them.
    const bool protect = Trim(value).size() != value.size() || Quoted(value);
    // A value of " a" is stored with quotes around it; ReadString trims outside the quotes, strips
    // them and gets the leading blank back.
    const std::string stored = protect ? "\"" + std::string(value) + "\"" : std::string(value);

    std::vector<Line> lines = lines_;
    std::string ending = "\n";
    for (const Line& l : lines) {
        if (!l.ending.empty()) {
            ending = l.ending;
            break;
        }
    }
    auto keyLine = [&](std::string_view name) { return Line{std::string(name) + "=" + stored, ending}; };
    const std::size_t header = FindSection(section);
    if (header == std::string::npos) {
        // A last line without a break would otherwise run together with the first line appended
        // after it.
        if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
        if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back({"", ending});
        lines.push_back({"[" + std::string(section) + "]", ending});
        lines.push_back(keyLine(key));
    } else if (const std::size_t at = FindKey(header, key); at != std::string::npos) {
        const std::string& old = lines[at].text;
        // Only the text after the first "=" changes, so the key keeps its spelling and blanks:
        // "Key = 1" set to 2 becomes "Key =2".
        lines[at].text = std::string(old.substr(0, old.find('='))) + "=" + stored;
    } else {
        const std::size_t end = SectionEnd(header);
        if (lines[end - 1].ending.empty()) lines[end - 1].ending = ending;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), keyLine(key));
    }

    std::string bytes = bom_;
    for (const Line& l : lines) bytes += l.text + l.ending;
    try {
        WriteFileAtomically(path_, bytes);
    } catch (const Error& e) {
        // WriteFailed names the path itself, so a prefix that already names it is dropped to avoid
        // saying it twice.
        const std::string prefix = "Cannot write " + path_ + ": ";
        const std::string message = e.what();
        WriteFailed(message.starts_with(prefix) ? message.substr(prefix.size()) : message);
    }
    lines_ = std::move(lines);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, IntToStr(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

} // namespace qex
