#include "view/axis_label_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "analysis/axis_label_fit.h"
#include "model/extended.h"
#include "view/label_ocr.h"

namespace qex::view {
namespace {

using analysis::AxisReference;
using analysis::LabelUnit;

// Luminance differences from the background: of printed text, of anything that bounds the plot
// (axis, grid line, the profile's fill), and of a thin line from the pixels two beside it.
constexpr int kInk = 110;
constexpr int kMark = 40;
constexpr int kLine = 14;
// [px] the height Tesseract reads a label at, and the white margin it wants around it.
constexpr int kReadHeight = 32;
constexpr int kReadMargin = 16;

class Grey {
public:
    explicit Grey(const QImage& picture) : image_(picture.convertToFormat(QImage::Format_Grayscale8)) {
        std::array<int, 256> count{};
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) ++count[static_cast<std::size_t>(At(x, y))];
        background_ = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int At(int x, int y) const { return image_.constScanLine(y)[x]; }
    int Off(int x, int y) const { return std::abs(At(x, y) - background_); }
    bool Ink(int x, int y) const { return Off(x, y) > kInk; }

private:
    QImage image_;
    int background_ = 255;
};

struct Plot {
    int left, right, bottom; // [picture px] the bounding line's ends and its lowest row
};

struct Box {
    int x0, y0, x1, y1; // inclusive
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

// The plot stands on its lowest row of which a long stretch is marked: the axis, the lowest
// grid line or the foot of the fill. Labels below it have gaps between them.
std::optional<Plot> FindPlot(const Grey& g) {
    constexpr int kGap = 8;
    for (int y = g.height() - 1; y >= 0; --y) {
        int start = -1, last = -1, bestStart = 0, bestLast = -1;
        for (int x = 0; x < g.width(); ++x) {
            if (g.Off(x, y) <= kMark) continue;
            if (start < 0 || x - last > kGap + 1) start = x;
            last = x;
            if (last - start > bestLast - bestStart) bestStart = start, bestLast = last;
        }
        if (bestLast - bestStart + 1 >= g.width() * 2 / 5) return Plot{bestStart, bestLast, y};
    }
    return std::nullopt;
}

// The ink components in region of a glyph's size. Lines (axes and the ticks on them, the
// profile's edge, a dark fill) are too large; dots and minus signs too small, read with the word
// they lie in.
std::vector<Box> Glyphs(const Grey& g, Box region) {
    constexpr int kLeast = 4, kMost = 80;
    region = {std::max(0, region.x0), std::max(0, region.y0), std::min(g.width() - 1, region.x1),
              std::min(g.height() - 1, region.y1)};
    const int w = region.Width(), h = region.Height();
    if (w <= 0 || h <= 0) return {};
    std::vector<unsigned char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<Box> glyphs;
    std::vector<std::pair<int, int>> stack;
    for (int y = region.y0; y <= region.y1; ++y)
        for (int x = region.x0; x <= region.x1; ++x) {
            auto mark = [&](int px, int py) -> unsigned char& {
                return seen[static_cast<std::size_t>(py - region.y0) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(px - region.x0)];
            };
            if (mark(x, y) || !g.Ink(x, y)) continue;
            Box box{x, y, x, y};
            mark(x, y) = 1;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                box = {std::min(box.x0, cx), std::min(box.y0, cy), std::max(box.x1, cx), std::max(box.y1, cy)};
                // Thin strokes of small text are lighter in places, and break up in JPEG: a
                // glyph grows from its ink through half as dark pixels, and over a pixel's gap.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (nx < region.x0 || ny < region.y0 || nx > region.x1 || ny > region.y1) continue;
                        if (mark(nx, ny) || g.Off(nx, ny) <= kInk / 2) continue;
                        mark(nx, ny) = 1;
                        stack.push_back({nx, ny});
                    }
            }
            if (box.Height() >= kLeast && box.Height() <= kMost && box.Width() <= kMost) glyphs.push_back(box);
        }
    return glyphs;
}

// The words of printed text in region: glyphs joined when they share rows and stand closer than
// four fifths of their height (a space between number and unit, not the room between labels).
std::vector<Box> Words(const Grey& g, const Box& region) {
    std::vector<Box> glyphs = Glyphs(g, region);
    std::sort(glyphs.begin(), glyphs.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    std::vector<Box> words;
    for (const Box& glyph : glyphs) {
        Box* into = nullptr;
        int nearest = 0;
        for (Box& word : words) {
            const int shared = std::min(word.y1, glyph.y1) - std::max(word.y0, glyph.y0) + 1;
            const int gap = glyph.x0 - word.x1 - 1;
            if (shared * 2 < std::min(word.Height(), glyph.Height()) || gap > word.Height() * 4 / 5) continue;
            if (!into || gap < nearest) into = &word, nearest = gap;
        }
        if (into)
            *into = {into->x0, std::min(into->y0, glyph.y0), std::max(into->x1, glyph.x1), std::max(into->y1, glyph.y1)};
        else
            words.push_back(glyph);
    }
    // Ticks below a light fill's foot stand alone, shorter than the smallest digits.
    std::erase_if(words, [](const Box& word) { return word.Height() < 7; });
    return words;
}

// The box as Tesseract reads best: enlarged, the ink black on white whatever its colour was.
QImage ForReading(const Grey& g, const Box& b) {
    QImage crop(b.Width() + 4, b.Height() + 4, QImage::Format_Grayscale8);
    for (int y = 0; y < crop.height(); ++y)
        for (int x = 0; x < crop.width(); ++x) {
            const int px = b.x0 - 2 + x, py = b.y0 - 2 + y;
            const bool inside = px >= 0 && py >= 0 && px < g.width() && py < g.height();
            const int off = inside ? g.Off(px, py) : 0;
            crop.scanLine(y)[x] = static_cast<uchar>(255 - std::min(255, off * 255 / 160));
        }
    const QImage scaled = crop.scaledToHeight(kReadHeight, Qt::SmoothTransformation);
    QImage page(scaled.width() + 2 * kReadMargin, scaled.height() + 2 * kReadMargin, QImage::Format_Grayscale8);
    page.fill(255);
    for (int y = 0; y < scaled.height(); ++y)
        std::copy_n(scaled.constScanLine(y), scaled.width(), page.scanLine(y + kReadMargin) + kReadMargin);
    return page;
}

struct Label {
    Box box;
    analysis::LabelNumber number;
};

std::vector<Label> ReadWords(const Grey& g, const std::vector<Box>& words, LabelOcr& ocr) {
    std::vector<Label> labels;
    for (const Box& b : words)
        if (const std::optional<analysis::LabelNumber> n = analysis::ReadLabelNumber(ocr.Read(ForReading(g, b))))
            labels.push_back({b, *n});
    return labels;
}

// A thin line's ridge at (x, y) across the direction (dx, dy): darker or lighter than both
// pixels two steps beside it.
bool Ridge(const Grey& g, int x, int y, int dx, int dy) {
    const int c = g.At(x, y), a = g.At(x - 2 * dx, y - 2 * dy), b = g.At(x + 2 * dx, y + 2 * dy);
    return (c - a > kLine && c - b > kLine) || (a - c > kLine && b - c > kLine);
}

// The line across a label's centre (within half of it, between low and high) on which most of
// the positions along it that score counts show a ridge; its score-weighted centre.
template <typename Score>
std::optional<double> Strongest(double centre, int half, int low, int high, Score score) {
    constexpr int kLeast = 4;
    const int from = std::max(low + 2, static_cast<int>(centre) - half),
              to = std::min(high - 3, static_cast<int>(centre) + half);
    int best = -1, bestScore = kLeast - 1;
    for (int p = from; p <= to; ++p)
        if (const int s = score(p); s > bestScore) best = p, bestScore = s;
    if (best < 0) return std::nullopt;
    double sum = 0, weight = 0;
    for (int p = best - 1; p <= best + 1; ++p) {
        const int s = p >= from && p <= to ? score(p) : 0;
        sum += p * s;
        weight += s;
    }
    return sum / weight;
}

// The label's tick, between it and the axis, or else its grid line in the plot: a steep stretch
// of the profile's edge beside a label must not outweigh a short tick.
template <typename Near, typename Far>
double Refined(double centre, int half, int low, int high, Near nearScore, Far farScore) {
    if (const std::optional<double> tick = Strongest(centre, half, low, high, nearScore)) return *tick;
    return Strongest(centre, half, low, high, farScore).value_or(centre);
}

// The ridges across column c in rows [y0, y1), or across row r in columns [x0, x1).
int ColumnRidges(const Grey& g, int c, int y0, int y1) {
    int s = 0;
    for (int y = std::max(2, y0); y < std::min(g.height() - 2, y1); ++y) s += Ridge(g, c, y, 1, 0);
    return s;
}
int RowRidges(const Grey& g, int r, int x0, int x1) {
    int s = 0;
    for (int x = std::max(2, x0); x < std::min(g.width() - 2, x1); ++x) s += Ridge(g, x, r, 0, 1);
    return s;
}

// The first line of numbers below the plot; each at the column of its tick or grid line.
std::vector<AxisReference> DistanceLabels(const Grey& g, const Plot& plot, LabelOcr& ocr) {
    const Box region{std::max(0, plot.left - 30), plot.bottom - 1, std::min(g.width() - 1, plot.right + 30),
                     g.height() - 1};
    std::vector<Label> labels = ReadWords(g, Words(g, region), ocr);
    std::erase_if(labels, [](const Label& l) { return l.number.unit == LabelUnit::Metre; });
    if (labels.empty()) return {};
    const int top = std::min_element(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
                        return a.box.y0 < b.box.y0;
                    })->box.y1;
    std::vector<AxisReference> found;
    for (const Label& l : labels) {
        if (l.box.y0 > top) continue; // a line further down
        found.push_back({Refined((l.box.x0 + l.box.x1) / 2.0, l.box.Width() / 2, 0, g.width(),
                                 [&](int c) { return ColumnRidges(g, c, plot.bottom + 2, l.box.y0 - 1); },
                                 [&](int c) { return ColumnRidges(g, c, 0, plot.bottom - 1); }),
                         l.number.value});
    }
    return found;
}

// The label's box grown over the patch of the background's colour around it, by up to half its
// height each way, and a pixel more.
QRect WithPatch(const Grey& g, const Box& b) {
    const int most = b.Height() / 2;
    const auto clear = [&](int x0, int y0, int x1, int y1) {
        if (x0 < 0 || y0 < 0 || x1 >= g.width() || y1 >= g.height()) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (g.Off(x, y) > kMark) return false;
        return true;
    };
    Box p = b;
    for (int i = 0; i < most && clear(p.x0 - 1, p.y0, p.x0 - 1, p.y1); ++i) --p.x0;
    for (int i = 0; i < most && clear(p.x1 + 1, p.y0, p.x1 + 1, p.y1); ++i) ++p.x1;
    for (int i = 0; i < most && clear(p.x0, p.y0 - 1, p.x1, p.y0 - 1); ++i) --p.y0;
    for (int i = 0; i < most && clear(p.x0, p.y1 + 1, p.x1, p.y1 + 1); ++i) ++p.y1;
    return QRect(QPoint(p.x0 - 1, p.y0 - 1), QPoint(p.x1 + 1, p.y1 + 1));
}

// side: -1 the left of the plot, +1 its right: the labels beside it and those inside it along
// its edge, each at the row of its tick (between it and the edge) or grid line (towards the plot).
std::vector<AxisReference> AltitudeLabels(const Grey& g, const Plot& plot, int side, LabelOcr& ocr,
                                          std::vector<QRect>& boxes) {
    const int edge = side < 0 ? plot.left : plot.right, strip = (plot.right - plot.left) / 6;
    const int y1 = std::min(g.height() - 1, plot.bottom + 12);
    const Box outside = side < 0 ? Box{0, 0, plot.left - 2, y1} : Box{plot.right + 2, 0, g.width() - 1, y1};
    const Box inside =
        side < 0 ? Box{edge - 1, 0, edge + strip, plot.bottom - 2} : Box{edge - strip, 0, edge + 1, plot.bottom - 2};
    std::vector<Box> words = Words(g, outside);
    for (const Box& b : Words(g, inside))
        if (b.x0 > plot.left && b.x1 < plot.right) words.push_back(b);
    std::vector<AxisReference> found;
    constexpr int kAlong = 60;
    for (const Label& l : ReadWords(g, words, ocr)) {
        if (l.number.unit == LabelUnit::Kilometre) continue;
        boxes.push_back(WithPatch(g, l.box));
        const int nearFrom = l.box.x1 < edge ? l.box.x1 + 2 : edge + 2, nearTo = l.box.x1 < edge ? edge - 1 : l.box.x0 - 1;
        const bool plotToTheRight = l.box.x0 + l.box.x1 < plot.left + plot.right;
        const int farFrom = plotToTheRight ? l.box.x1 + 2 : l.box.x0 - 2 - kAlong,
                  farTo = plotToTheRight ? l.box.x1 + 3 + kAlong : l.box.x0 - 1;
        found.push_back({Refined((l.box.y0 + l.box.y1) / 2.0, l.box.Height() / 2, 0, plot.bottom,
                                 [&](int r) { return RowRidges(g, r, nearFrom, nearTo); },
                                 [&](int r) { return RowRidges(g, r, farFrom, farTo); }),
                         l.number.value});
    }
    return found;
}

std::string AxisFault(const MessageTable& messages, analysis::AxisFitFault fault, int axis) {
    return WithValues(MessagePart(messages[MsgAxisLabelFaults], static_cast<std::size_t>(fault) - 1),
                      {MessagePart(messages[MsgAxisNames], static_cast<std::size_t>(axis))});
}

} // namespace

AxisLabelsRead ReadAxisLabels(const QImage& picture, LabelOcr& ocr, const MessageTable& messages) {
    const Grey g(picture);
    const std::optional<Plot> plot = FindPlot(g);
    if (!plot) throw Error(messages[MsgNoPlotFound]);
    AxisLabelsRead read;
    read.distance = DistanceLabels(g, *plot, ocr);
    read.altitudeLeft = AltitudeLabels(g, *plot, -1, ocr, read.leftBoxes);
    read.altitudeRight = AltitudeLabels(g, *plot, 1, ocr, read.rightBoxes);
    return read;
}

AxisReferences AutoCalibrate(const QImage& picture, const MessageTable& messages) {
    LabelOcr ocr(messages);
    const AxisLabelsRead read = ReadAxisLabels(picture, ocr, messages);
    const analysis::AxisFit x = analysis::FitAxisLabels(read.distance, 1);
    if (x.fault != analysis::AxisFitFault::None) throw Error(AxisFault(messages, x.fault, 0));
    const analysis::AxisFit left = analysis::FitAxisLabels(read.altitudeLeft, -1);
    const analysis::AxisFit right = analysis::FitAxisLabels(read.altitudeRight, -1);
    const auto usable = [](const analysis::AxisFit& f) { return f.fault == analysis::AxisFitFault::None; };
    const analysis::AxisFit& y = usable(left) && (!usable(right) || left.agreeing >= right.agreeing) ? left
                                 : usable(right)                                                     ? right
                                 : read.altitudeLeft.size() >= read.altitudeRight.size()             ? left
                                                                                                     : right;
    if (!usable(y)) throw Error(AxisFault(messages, y.fault, 1));
    // The labels on the scale found, on either side; a summit's height or a misread one is none.
    std::vector<QRect> boxes;
    const AxisReference &a = y.references[0], &b = y.references[1];
    const auto keep = [&](const std::vector<AxisReference>& labels, const std::vector<QRect>& from) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const double on = a.pixel + (labels[i].value - a.value) * (b.pixel - a.pixel) / (b.value - a.value);
            if (std::fabs(labels[i].pixel - on) <= analysis::kLabelTolerance) boxes.push_back(from[i]);
        }
    };
    keep(read.altitudeLeft, read.leftBoxes);
    keep(read.altitudeRight, read.rightBoxes);
    return {x.references, y.references, boxes};
}

} // namespace qex::view
