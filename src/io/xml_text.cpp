/*
 * Turns the raw text of pugixml nodes into decoded strings, and a parser offset into a line
 * number. ElementText picks an element's text and passes it through DecodedXml unless it is CDATA;
 * DecodedXml asks Reference about what stands between an '&' and the next ';'. LineAt works apart
 * from them: for a converted encoding it walks the file's own bytes, adding up UTF-8 lengths until
 * they reach the offset.
 */
#include "io/xml_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "io/utf8_append.h"

namespace qex {

namespace {

std::optional<char32_t> Reference(std::string_view name) {
    constexpr std::pair<std::string_view, char32_t> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [entity, c] : kNamed)
        if (name == entity) return c;
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // from_chars also succeeds on a partial read, so end must lie behind the last digit: "#12a"
    // reads 12, stops at the a and is refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF)
        return std::nullopt;
    return static_cast<char32_t>(code);
}

std::size_t Utf8Length(std::uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

} // namespace

std::string DecodedXml(std::string_view raw) {
    std::string text;
    // Room for the whole result: the shortest reference, such as "&#9;", has four bytes, and a
    // character takes at most four in UTF-8.
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '&') {
            const std::size_t end = raw.find(';', i);
            if (end != std::string_view::npos) {
                if (const auto c = Reference(raw.substr(i + 1, end - i - 1))) {
                    AppendUtf8(text, *c);
                    i = end + 1;
                    continue;
                }
            }
        }
        // A refused '&' is copied alone and the scan resumes right behind it: in "&x &lt;" the
        // name "x &lt" fails, yet the second '&' still gives '<'. Output is not scanned again, so
        // "&amp;lt;" becomes "&lt;".
        text += raw[i++];
    }
    return text;
}

std::string ElementText(const pugi::xml_node& element) {
    // Embedded text is the element's own value, not a child. Without it the first text or CDATA
    // child decides, and later ones are ignored.
    if (*element.value()) return DecodedXml(element.value());
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata) return DecodedXml(child.value());
        if (child.type() == pugi::node_cdata) return child.value();
    }
    return {};
}

long LineAt(std::string_view file, pugi::xml_encoding encoding, std::ptrdiff_t offset) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    long line = 1;
    std::size_t at = 0; // [bytes] of the parser's text so far
    switch (encoding) {
    case pugi::encoding_latin1:
        for (std::size_t i = 0; i < file.size() && at < end; ++i) {
            line += bytes[i] == '\n';
            // An é before a line feed makes two bytes in the file but three in the parser's text.
            at += bytes[i] < 0x80 ? 1 : 2;
        }
        return line;
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be: {
        const bool little = encoding == pugi::encoding_utf16_le;
        const auto unit = [&](std::size_t i) -> std::uint32_t {
            return little ? bytes[2 * i] | bytes[2 * i + 1] << 8 : bytes[2 * i] << 8 | bytes[2 * i + 1];
        };
        const std::size_t units = file.size() / 2;
        for (std::size_t i = 0; i < units && at < end;) {
            const std::uint32_t lead = unit(i);
            // Unsigned wrap-around makes each range test one comparison: units below 0xD800 become
            // huge. 0xD83D 0xDE00 gives 0x3D and 0x200, a pair of four UTF-8 bytes.
            if (lead - 0xD800 < 0x400 && i + 1 < units && unit(i + 1) - 0xDC00 < 0x400) {
                at += 4;
                i += 2;
            } else {
                // A lone surrogate is dropped by the conversion.
                if (lead - 0xD800 >= 0x800) at += Utf8Length(lead);
                line += lead == '\n';
                ++i;
            }
        }
        return line;
    }
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be: {
        const bool little = encoding == pugi::encoding_utf32_le;
        for (std::size_t i = 0; i + 4 <= file.size() && at < end; i += 4) {
            // The top byte is widened before the shift, since from 0x80 on it would not fit a
            // signed int.
            const std::uint32_t c =
                little ? bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24
                       : static_cast<std::uint32_t>(bytes[i]) << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3];
            line += c == '\n';
            at += Utf8Length(c);
        }
        return line;
    }
    default: // UTF-8: parsed as it stands
        // An offset behind the file's end counts the whole file.
        return line + static_cast<long>(std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(end, file.size())), '\n'));
    }
}

} // namespace qex
