#include "view/axis_label_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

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

// Runs of rows with ink between columns x0 and x1.
std::vector<std::pair<int, int>> RowBands(const Grey& g, int x0, int x1, int y0, int y1) {
    std::vector<std::pair<int, int>> bands;
    for (int y = y0; y <= y1; ++y) {
        bool ink = false;
        for (int x = x0; x <= x1 && !ink; ++x) ink = g.Ink(x, y);
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

// The pieces of text in a band: runs of inked columns split where a gap wider than gap lies.
std::vector<Box> Pieces(const Grey& g, int x0, int x1, int y0, int y1, int gap) {
    std::vector<Box> pieces;
    for (int x = x0; x <= x1; ++x) {
        int top = -1, bottom = -1;
        for (int y = y0; y <= y1; ++y)
            if (g.Ink(x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
        if (top < 0) continue;
        if (!pieces.empty() && x - pieces.back().x1 <= gap + 1) {
            Box& b = pieces.back();
            b.x1 = x;
            b.y0 = std::min(b.y0, top);
            b.y1 = std::max(b.y1, bottom);
        } else {
            pieces.push_back({x, top, x, bottom});
        }
    }
    return pieces;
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

bool IsUnitOnly(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "km" || text == "m";
}

// The numbers of a band's pieces, each with the unit read apart beside it joined to its box.
std::vector<Label> ReadPieces(const Grey& g, const std::vector<Box>& pieces, LabelOcr& ocr) {
    struct Read {
        Box box;
        std::string text;
    };
    std::vector<Read> read;
    for (const Box& b : pieces)
        if (b.Width() > 2 && b.Height() > 4) read.push_back({b, ocr.Read(ForReading(g, b))});
    std::vector<Label> labels;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::optional<analysis::LabelNumber> n = analysis::ReadLabelNumber(read[i].text);
        if (!n) continue;
        Label label{read[i].box, *n};
        const int near = label.box.Height();
        if (i + 1 < read.size() && IsUnitOnly(read[i + 1].text) && read[i + 1].box.x0 - label.box.x1 <= near)
            label.box.x1 = read[i + 1].box.x1;
        if (i > 0 && IsUnitOnly(read[i - 1].text) && label.box.x0 - read[i - 1].box.x1 <= near)
            label.box.x0 = read[i - 1].box.x0;
        labels.push_back(label);
    }
    return labels;
}

// A thin line's ridge at (x, y) across the direction (dx, dy): darker or lighter than both
// pixels two steps beside it.
bool Ridge(const Grey& g, int x, int y, int dx, int dy) {
    const int c = g.At(x, y), a = g.At(x - 2 * dx, y - 2 * dy), b = g.At(x + 2 * dx, y + 2 * dy);
    return (c - a > kLine && c - b > kLine) || (a - c > kLine && b - c > kLine);
}

// The grid line or tick nearest to a label's centre: along `along` positions, the one across
// (within half of centre) on which most of them show a ridge; its score-weighted centre.
template <typename Score>
double Refined(double centre, int half, int low, int high, Score score) {
    constexpr int kLeast = 4;
    const int from = std::max(low + 2, static_cast<int>(centre) - half),
              to = std::min(high - 3, static_cast<int>(centre) + half);
    int best = -1, bestScore = kLeast - 1;
    for (int p = from; p <= to; ++p)
        if (const int s = score(p); s > bestScore) best = p, bestScore = s;
    if (best < 0) return centre;
    double sum = 0, weight = 0;
    for (int p = best - 1; p <= best + 1; ++p) {
        const int s = p >= from && p <= to ? score(p) : 0;
        sum += p * s;
        weight += s;
    }
    return sum / weight;
}

std::vector<AxisReference> DistanceLabels(const Grey& g, const Plot& plot, LabelOcr& ocr) {
    const int x0 = std::max(0, plot.left - 30), x1 = std::min(g.width() - 1, plot.right + 30);
    for (const auto& [y0, y1] : RowBands(g, x0, x1, plot.bottom + 3, g.height() - 1)) {
        const int h = y1 - y0 + 1;
        if (h < 5) continue; // ticks below the axis
        std::vector<AxisReference> found;
        for (const Label& l : ReadPieces(g, Pieces(g, x0, x1, y0, y1, std::max(2, h * 35 / 100)), ocr)) {
            if (l.number.unit == LabelUnit::Metre) continue;
            const double x = (l.box.x0 + l.box.x1) / 2.0;
            found.push_back({Refined(x, l.box.Width() / 2, 0, g.width(),
                                     [&](int c) {
                                         int s = 0;
                                         for (int y = 0; y < plot.bottom - 1; ++y) s += Ridge(g, c, y, 1, 0);
                                         return s;
                                     }),
                             l.number.value});
        }
        if (!found.empty()) return found;
    }
    return {};
}

// side: -1 left of the plot, +1 right of it.
std::vector<AxisReference> AltitudeLabels(const Grey& g, const Plot& plot, int side, LabelOcr& ocr) {
    const int x0 = side < 0 ? 0 : plot.right + 2, x1 = side < 0 ? plot.left - 2 : g.width() - 1;
    const int y1 = std::min(g.height() - 1, plot.bottom + 12);
    std::vector<AxisReference> found;
    if (x1 - x0 < 4) return found;
    // The columns next to the axis, where grid lines and ticks start.
    const int inner0 = side < 0 ? plot.left + 2 : std::max(plot.left, plot.right - 40);
    const int inner1 = side < 0 ? std::min(plot.right, plot.left + 40) : plot.right - 2;
    for (const auto& [b0, b1] : RowBands(g, x0, x1, 0, y1)) {
        const int h = b1 - b0 + 1;
        if (h < 5) continue;
        for (const Label& l : ReadPieces(g, Pieces(g, x0, x1, b0, b1, std::max(2, h * 35 / 100)), ocr)) {
            if (l.number.unit == LabelUnit::Kilometre) continue;
            const double y = (l.box.y0 + l.box.y1) / 2.0;
            found.push_back({Refined(y, l.box.Height() / 2, 0, plot.bottom,
                                     [&](int r) {
                                         int s = 0;
                                         for (int x = inner0; x <= inner1; ++x) s += Ridge(g, x, r, 0, 1);
                                         return s;
                                     }),
                             l.number.value});
        }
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
    return {DistanceLabels(g, *plot, ocr), AltitudeLabels(g, *plot, -1, ocr), AltitudeLabels(g, *plot, 1, ocr)};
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
    return {x.references, y.references};
}

} // namespace qex::view
