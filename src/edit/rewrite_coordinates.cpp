#include "edit/rewrite_coordinates.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "edit/text_pane.h"
#include "model/checked_math.h"
#include "model/find_bytes.h"
#include "model/number_text.h"

namespace qex {

namespace {

constexpr std::string_view kTop = "<top>";
// The leading blank keeps an attribute whose name merely ends in x from matching.
constexpr std::string_view kX = " x=\"";
constexpr std::string_view kY = " y=\"";

struct Pair {
    std::size_t xValue, xEnd; // x value [xValue, xEnd), xEnd at its closing quote
    std::size_t yValue, yEnd; // likewise for y
};

// The pair whose x attribute starts at x, if the y attribute follows in the same tag with no
// quote between: anything else would read a value that is not this pair's y.
std::optional<Pair> PairAt(std::string_view block, std::size_t x) {
    Pair p{};
    p.xValue = x + kX.size();
    p.xEnd = block.find('"', p.xValue);
    if (p.xEnd == std::string_view::npos) return std::nullopt;
    const std::size_t y = block.find(kY, p.xEnd + 1);
    if (y == std::string_view::npos) return std::nullopt;
    const std::string_view between = block.substr(p.xEnd + 1, y - p.xEnd - 1);
    // For x="1" y="2" nothing stands between and the pair passes; another attribute between them
    // brings quotes and is turned down.
    if (between.find_first_of("\"<>") != std::string_view::npos) return std::nullopt;
    p.yValue = y + kY.size();
    p.yEnd = block.find('"', p.yValue);
    if (p.yEnd == std::string_view::npos) return std::nullopt;
    return p;
}

// Decimal commas to points; a document seldom has any, so memchr finds the first.
void CommasToPoints(std::string& text) {
    char* const end = text.data() + text.size();
    for (char* at = text.data(); (at = static_cast<char*>(std::memchr(at, ',', end - at))) != nullptr; ++at) *at = '.';
}

// The fields take a decimal comma as well as a point, as the document's numbers do.
Extended FieldNumber(std::string_view text) {
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    try {
        return StrToFloat(number);
    } catch (const Error&) {
        return StrToFloat(text); // the message quotes the text as typed
    }
}

} // namespace

EditResult RewriteCoordinates(std::string_view document, const MessageTable& messages,
                              const CoordinateTransform& transform) {
    const std::string_view endMarker = transform.endMarker;
    const std::size_t top = document.find(kTop);
    if (top == std::string_view::npos) return EditResult::Message(messages[MsgTopBlockMissing]);
    const std::size_t end = document.find(endMarker, top);
    if (end == std::string_view::npos) {
        std::string text = messages[MsgBlockEndMissing];
        if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, endMarker);
        return EditResult::Message(std::move(text));
    }

    std::string block(document.substr(top, end - top));
    CommasToPoints(block);
    transform.readNumbers();

    std::string out(document.substr(0, top));
    out.reserve(document.size() + document.size() / 8);
    std::size_t from = 0;
    bool anyPair = false;
    // The attribute's first byte, a blank, is the commonest in the block: FindBytes looks for it
    // together with its last, the quote.
    for (std::size_t x = FindBytes(block, 0, kX); x != std::string::npos; x = FindBytes(block, from, kX)) {
        const auto pair = PairAt(block, x);
        if (!pair) {
            out.append(block, from, x + kX.size() - from);
            from = x + kX.size();
            continue;
        }
        anyPair = true;
        const std::string_view text(block);
        const Extended vx = transform.x(StrToFloat(text.substr(pair->xValue, pair->xEnd - pair->xValue)));
        const Extended vy = transform.y(StrToFloat(text.substr(pair->yValue, pair->yEnd - pair->yValue)));
        out.append(block, from, x - from);
        out.append(kX);
        AppendFloatText(out, vx);
        out.append("\"").append(kY);
        AppendFloatText(out, vy);
        out += '"';
        from = pair->yEnd + 1;
    }
    if (transform.requireAPair && !anyPair) StrToFloat("");
    out.append(block, from);
    out.append(document.substr(end));
    CommasToPoints(out);
    return SetText(document, std::move(out));
}

EditResult ShiftStage(std::string_view document, const MessageTable& messages, std::string_view vxText,
                      std::string_view vyText) {
    Extended vx = 0, vy = 0;
    return RewriteCoordinates(document, messages,
                              {"</top>",
                               [&] {
                                   vx = FieldNumber(vxText);
                                   vy = FieldNumber(vyText);
                               },
                               [&](Extended v) { return CheckedSub(v, vx); },
                               [&](Extended v) { return CheckedSub(v, vy); }, false});
}

EditResult ScaleStage(std::string_view document, const MessageTable& messages, std::string_view factorText) {
    Extended f = 0;
    // One factor serves both axes: with f 2.5, an x of 40 becomes 100 and a y of 10 becomes 25.
    const auto scale = [&](Extended v) { return CheckedMul(v, f); };
    return RewriteCoordinates(document, messages,
                              {"</isolated_buildings>", [&] { f = FieldNumber(factorText); }, scale, scale, true});
}

} // namespace qex
