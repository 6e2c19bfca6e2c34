#include "io/windows1252.h"

#include <array>
#include <cstdio>

#include "model/extended.h"

namespace qex {
namespace {

// Code points of the bytes 0x80..0x9F; undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// -1 when Windows-1252 has no byte for the code point.
int ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string Utf8Of(char32_t c) {
    return QString::fromUcs4(&c, 1).toStdString();
}

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    return buf;
}

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

QString FromWindows1252(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[static_cast<qsizetype>(i)] = QChar(CodePointOf(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

std::string Windows1252ToUtf8(std::string_view bytes) { return FromWindows1252(bytes).toStdString(); }

std::string ToWindows1252(const QString& text, Unencodable* first) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    bool reported = false;
    int line = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (c == '\n' || (c == '\r' && (i + 1 == n || text[i + 1] != QLatin1Char('\n')))) ++line;
        const int byte = ByteOf(c);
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

std::string ToWindows1252ForSave(const QString& text, const MessageTable& messages) {
    Unencodable bad;
    std::string bytes = ToWindows1252(text, &bad);
    if (bad.line == 0) return bytes;
    std::string message = messages[kMsgUnencodableCharacter];
    ReplaceAll(message, "%1", Utf8Of(bad.character));
    ReplaceAll(message, "%2", Hex(bad.character));
    ReplaceAll(message, "%3", std::to_string(bad.line));
    throw Error(message);
}

} // namespace qex
