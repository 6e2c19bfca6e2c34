/*
 * Converts text between Windows-1252 and UTF-8, with kHighControls as the one mapping behind both
 * directions. Towards UTF-8, each high byte is copied from a table of ready sequences built at
 * first use. Towards Windows-1252, ASCII passes straight through, and other characters are decoded
 * by DecodeUtf8 and looked up by ByteOf. The save variant runs the same conversion, but throws
 * when a character was reported as having no byte.
 */
#include "io/windows1252.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "io/utf8_append.h"
#include "model/extended.h"

namespace qex {
namespace {

// Code points of the bytes 0x80..0x9F; undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80..0x9F the byte is its own code point: 0xE4 gives U+00E4, while 0x80 gives U+20AC.
char32_t CodePointOf(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

// -1 when Windows-1252 has no byte for the code point.
int ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // The position in the table gives the byte: U+20AC at index 0 is 0x80. U+0080 is not in the
    // table and so has no byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The UTF-8 sequence of every high byte, at most three bytes each.
struct HighSequences {
    std::array<std::array<char, 3>, 128> bytes{};
    std::array<unsigned char, 128> size{};
};

// Built once, on the first call. The highest code point in use is U+2122, so each sequence fits
// the three bytes that memcpy fills.
const HighSequences& HighTable() {
    static const HighSequences table = [] {
        HighSequences t;
        for (int b = 0x80; b < 0x100; ++b) {
            std::string seq;
            AppendUtf8(seq, CodePointOf(static_cast<unsigned char>(b)));
            std::memcpy(t.bytes[b - 0x80].data(), seq.data(), seq.size());
            t.size[b - 0x80] = static_cast<unsigned char>(seq.size());
        }
        return t;
    }();
    return table;
}

// Decodes the sequence at text[i]; advances i past it. Bytes that are no valid UTF-8 give
// U+FFFD one at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t c = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF; like stray continuation bytes, they fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text stops here before any read past it.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read afresh: E2 41
            // gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        // E2 82 AC builds up as 0x2, 0x82 and then 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    return buf;
}

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the placeholder
    // cannot loop forever.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    const HighSequences& table = HighTable();
    // Three bytes per input byte is the worst case, so the loop writes without bounds checks; the
    // resize at the end cuts the rest.
    std::string out(bytes.size() * 3, '\0');
    char* to = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            *to++ = ch;
        } else {
            const std::size_t n = table.size[b - 0x80];
            // Copies a fixed three bytes but advances by the true length; surplus bytes are
            // overwritten by the next character or cut off at the end.
            std::memcpy(to, table.bytes[b - 0x80].data(), 3);
            to += n;
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, Unencodable* first) {
    std::string bytes;
    bytes.reserve(utf8.size());
    bool reported = false;
    int line = 1;
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            // CR LF counts once, at its LF; a CR without a following LF counts as a break of its
            // own.
            if (b == '\n' || (b == '\r' && (i + 1 == n || utf8[i + 1] != '\n'))) ++line;
            bytes += static_cast<char>(b);
            ++i;
            continue;
        }
        const char32_t c = DecodeUtf8(utf8, i);
        // A genuine U+FFFD in the text is treated like invalid bytes, as Windows-1252 has no byte
        // for it either.
        const int byte = c == 0xFFFD ? -1 : ByteOf(c);
        if (byte >= 0) {
            bytes += static_cast<char>(byte);
            continue;
        }
        bytes += '?';
        if (!reported && first) *first = {c, line};
        reported = true;
    }
    return bytes;
}

std::string Utf8ToWindows1252ForSave(std::string_view utf8, const MessageTable& messages) {
    Unencodable bad;
    std::string bytes = Utf8ToWindows1252(utf8, &bad);
    // Reported lines start at 1, so 0 means that every character had a byte.
    if (bad.line == 0) return bytes;
    std::string message = messages[MsgUnencodableCharacter];
    std::string character;
    AppendUtf8(character, bad.character);
    ReplaceAll(message, "%1", character);
    ReplaceAll(message, "%2", Hex(bad.character));
    ReplaceAll(message, "%3", std::to_string(bad.line));
    throw Error(message);
}

} // namespace qex
