/*
 * Holds an INI file as one string and finds its lines by offsets, so that a write can change one
 * key and leave the other lines alone. The constructor loads text_, and Split cuts it into lines_
 * and indexes the section headers by name hash. A read goes through FindSection and FindKey to the
 * value on the line found. WriteString builds the new text, stores the file and only then takes
 * the text over and splits again, because offsets and indexes fit one text only. Const reads fill
 * keys_ on demand, so threads sharing an object need a lock.
 */
#include "io/ini_file.h"

#include <algorithm>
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

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// FNV-1a of the name in lower case: names that are the same ignoring case hash alike.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037u;
    // Without the cast a byte above 0x7F would be sign-extended where char is signed and change
    // the upper bits too.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211u;
    return hash;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// A lone quote is both first and last character; the size test keeps it from counting as a pair.
bool Quoted(std::string_view s) { return s.size() >= 2 && IsQuote(s.front()) && s.front() == s.back(); }

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A Windows-1252
        // byte such as 0xFC matches no pattern, gives 0 and makes the text invalid.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end must be refused before the loop below reads s[i + k].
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
    // Without a "]" find gives npos and the rest of the line is the name, so "[main" opens section
    // main. Text after the "]" is ignored.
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
    if (::stat(path_.c_str(), &st) != 0) return;
    try {
        text_ = ReadRegularFile(path_);
    } catch (const Error& e) {
        unreadable_ = true;
        unreadableReason_ = e.what();
        return;
    }
    // The BOM has to go before Split, or a "[" on the first line would not be the first character
    // and its section would be missed. WriteString puts it back.
    if (text_.starts_with(kBom)) {
        bom_ = kBom;
        text_.erase(0, kBom.size());
    }
    utf8_ = IsValidUtf8(text_);
    // The conversion changes text_ itself, so the next write stores the whole file as UTF-8. In
    // Bytes mode the bytes stay and utf8_ only decides how ReadString counts.
    if (text == Text::Utf8 && !utf8_) {
        text_ = Windows1252ToUtf8(text_);
        utf8_ = true;
    }
    Split();
}

std::string_view IniFile::TextOf(std::size_t line) const {
    return std::string_view(text_).substr(lines_[line].start, lines_[line].size);
}

void IniFile::Split() {
    lines_.clear();
    sections_.clear();
    // These indexes go by line number, and an added line shifts the ones after it.
    keys_.clear();
    for (std::size_t start = 0; start < text_.size();) {
        const auto lf = text_.find('\n', start);
        const std::size_t next = lf == std::string::npos ? text_.size() : lf + 1;
        std::size_t size = (lf == std::string::npos ? text_.size() : lf) - start;
        if (size > 0 && text_[start + size - 1] == '\r') --size;
        // For "a=1\r\n" this is {0, 3, 5}: the break lies between start + size and next. A last
        // line without a break has next at the end of the text.
        lines_.push_back({start, size, next});
        if (const auto name = HeaderName(TextOf(lines_.size() - 1)))
            sections_.push_back({NameHash(*name), lines_.size() - 1});
        start = next;
    }
    std::sort(sections_.begin(), sections_.end());
}

namespace {

// The first entry of names whose line, by lineName, is called name; npos when none.
template <typename Names, typename LineName>
std::size_t FirstNamed(const Names& names, std::string_view name, LineName lineName) {
    const std::uint64_t hash = NameHash(name);
    for (auto at = std::lower_bound(names.begin(), names.end(), typename Names::value_type{hash, 0});
         at != names.end() && at->hash == hash; ++at) {
        const auto found = lineName(at->line);
        if (found && SameName(*found, name)) return at->line;
    }
    return std::string::npos;
}

} // namespace

std::size_t IniFile::FindSection(std::string_view section) const {
    return FirstNamed(sections_, section, [this](std::size_t line) { return HeaderName(TextOf(line)); });
}

std::size_t IniFile::FindKey(std::size_t header, std::string_view key) const {
    // The entry stays even when the section has no keys, so an empty section is scanned once too.
    auto [at, added] = keys_.try_emplace(header);
    std::vector<NameAt>& keys = at->second;
    if (added) {
        for (std::size_t i = header + 1; i < lines_.size() && !HeaderName(TextOf(i)); ++i) {
            if (const auto name = KeyName(TextOf(i))) keys.push_back({NameHash(*name), i});
        }
        std::sort(keys.begin(), keys.end());
    }
    return FirstNamed(keys, key, [this](std::size_t line) { return KeyName(TextOf(line)); });
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    for (std::size_t i = header + 1; i < lines_.size() && !HeaderName(TextOf(i)); ++i) {
        if (!Trim(TextOf(i)).empty()) end = i + 1;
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
    const std::string_view line = TextOf(at);
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    // Blanks were trimmed before the quotes go, so blanks inside the quotes survive.
    if (Quoted(value)) value = value.substr(1, value.size() - 2);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Only bytes that begin a character count, so the cut falls before character 2048 and not
        // inside one. In text that is not UTF-8 every byte counts.
        const bool continuation = utf8_ && (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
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
    if (unreadable_) WriteFailed(unreadableReason_);
    // After a line break the rest of the value would be read back as a line of its own, perhaps as
    // a header or key.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        WriteFailed("the value of " + std::string(key) + " holds a line break");
    // Blanks at either end or enclosing quotes would be lost on reading; quotes keep them.
    const bool protect = Trim(value).size() != value.size() || Quoted(value);
    const std::string stored = protect ? "\"" + std::string(value) + "\"" : std::string(value);

    // The new text: the old one with the key line replaced or added, every other byte kept.
    std::string_view ending = "\n";
    if (const auto lf = text_.find('\n'); lf != std::string::npos && lf > 0 && text_[lf - 1] == '\r') ending = "\r\n";
    // Both tests are needed: a file ending in a lone "\r" has next beyond the line's text, yet no
    // "\n" there.
    const auto hasBreak = [&](const Line& l) { return l.next > l.start + l.size && text_[l.next - 1] == '\n'; };
    const std::string keyLine = std::string(key) + "=" + stored + std::string(ending);
    std::string text;
    const std::size_t header = FindSection(section);
    if (header == std::string::npos) {
        text = text_;
        if (!lines_.empty()) {
            const Line& last = lines_.back();
            // Completes the last line, replacing a lone "\r" too; the next step adds an empty line
            // before the new section unless the last line is blank.
            if (!hasBreak(last)) text.replace(last.start + last.size, std::string::npos, ending);
            if (!Trim(TextOf(lines_.size() - 1)).empty()) text += ending;
        }
        text += "[" + std::string(section) + "]" + std::string(ending) + keyLine;
    } else if (const std::size_t at = FindKey(header, key); at != std::string::npos) {
        const std::string_view old = TextOf(at);
        text = text_;
        // The part before "=" stays as written: "Lang = 3" set to 5 becomes "Lang =5". The line
        // break lies outside size and is kept.
        text.replace(lines_[at].start, lines_[at].size, std::string(old.substr(0, old.find('='))) + "=" + stored);
    } else {
        // SectionEnd is at least header + 1, so this is the header itself when nothing follows it.
        const Line& last = lines_[SectionEnd(header) - 1];
        text = text_.substr(0, last.start + last.size);
        text += hasBreak(last) ? std::string_view(text_).substr(last.start + last.size, last.next - last.start - last.size)
                               : ending;
        text += keyLine;
        text += std::string_view(text_).substr(last.next);
    }

    const std::string bytes = bom_ + text;
    try {
        WriteFileAtomically(path_, bytes);
    } catch (const Error& e) {
        // The prefix is cut so that the message does not name the path twice.
        const std::string prefix = "Cannot write " + path_ + ": ";
        const std::string message = e.what();
        WriteFailed(message.starts_with(prefix) ? message.substr(prefix.size()) : message);
    }
    // Reached only after the file is stored; a failed write leaves the object with its former
    // text.
    text_ = std::move(text);
    Split();
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, IntToStr(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

} // namespace qex
