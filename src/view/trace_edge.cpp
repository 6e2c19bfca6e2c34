#include "view/trace_edge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <QPainter>

#include "model/extended.h"
#include "view/overlay_picture.h"
#include "view/trace_edge_clean.h"
#include "view/trace_edge_patches.h"

namespace qex::view {
namespace {

Error Fault(const MessageTable& messages, TracePictureFault fault) {
    return Error(MessagePart(messages[MsgTracePictureFaults], static_cast<std::size_t>(fault)));
}

constexpr QRgb kUnmapped = 0xffffffffu; // no index picture is that wide or high

int Distance2(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

double Distance(QRgb a, QRgb b) { return std::sqrt(static_cast<double>(Distance2(a, b))); }

// Draws a picture whose pixels hold their own index through the overlay's stretch-draw, so
// every chart pixel along that axis reads which picture pixel covers it.
std::vector<int> MapAxis(int pictureLength, std::int64_t from, std::int64_t to, int chartLength, bool columns) {
    std::vector<int> map(static_cast<std::size_t>(std::max(chartLength, 0)), -1);
    if (pictureLength <= 0 || chartLength <= 0) return map;
    QImage index(columns ? pictureLength : 1, columns ? 1 : pictureLength, QImage::Format_RGB32);
    for (int i = 0; i < pictureLength; ++i)
        index.setPixel(columns ? i : 0, columns ? 0 : i, 0xff000000u | static_cast<QRgb>(i));
    QImage target(columns ? chartLength : 1, columns ? 1 : chartLength, QImage::Format_RGB32);
    target.fill(kUnmapped);
    {
        QPainter painter(&target);
        StretchDraw(painter, index, columns ? PixelRect{from, 0, to, 1} : PixelRect{0, from, 1, to});
    }
    for (int i = 0; i < chartLength; ++i) {
        const QRgb p = target.pixel(columns ? i : 0, columns ? 0 : i);
        if (p != kUnmapped) map[static_cast<std::size_t>(i)] = static_cast<int>(p & 0xffffffu);
    }
    return map;
}

// What the chart shows of a picture with transparency: the picture over the white ground.
QImage OpaquePicture(const QImage& picture) {
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

class Picture {
public:
    explicit Picture(const QImage& image) : image_(image), w_(image.width()), h_(image.height()) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    QRgb At(int u, int v) const { return reinterpret_cast<const QRgb*>(image_.constScanLine(v))[u]; }

private:
    const QImage& image_;
    int w_, h_;
};

// The picture's rectangles that are not read (see TraceOverlayEdge), per picture column: the
// row spans they cover, in the rows as traced (turned when the picture is).
class Masked {
public:
    Masked(const std::vector<QRect>& boxes, QSize picture, bool turned)
        : spans_(static_cast<std::size_t>(std::max(0, picture.width()))) {
        for (const QRect& b : boxes) {
            const QRect r = b.normalized().intersected(QRect(QPoint(0, 0), picture));
            if (r.isEmpty()) continue;
            const int y0 = turned ? picture.height() - 1 - r.bottom() : r.top();
            const int y1 = turned ? picture.height() - 1 - r.top() : r.bottom();
            for (int u = r.left(); u <= r.right(); ++u) spans_[static_cast<std::size_t>(u)].push_back({y0, y1});
        }
    }
    // A rectangle in the rows as traced.
    void Add(const QRect& r) {
        for (int u = std::max(0, r.left()); u <= std::min(static_cast<int>(spans_.size()) - 1, r.right()); ++u)
            spans_[static_cast<std::size_t>(u)].push_back({r.top(), r.bottom()});
    }
    bool Hides(int u, int v) const {
        for (const auto& [y0, y1] : spans_[static_cast<std::size_t>(u)])
            if (v >= y0 && v <= y1) return true;
        return false;
    }
    // Per row of column u: 1 where a rectangle covers it.
    void Rows(int u, int height, std::vector<std::uint8_t>& hidden) const {
        hidden.assign(static_cast<std::size_t>(height), 0);
        for (const auto& [y0, y1] : spans_[static_cast<std::size_t>(u)])
            std::fill(hidden.begin() + y0, hidden.begin() + y1 + 1, std::uint8_t{1});
    }
    // Whether a top at row v of column u lies in a rectangle or within `near` rows and columns
    // of one: what the rectangle covers may hide the line there.
    bool Near(int u, int v, int near) const {
        for (int c = std::max(0, u - near); c <= std::min(static_cast<int>(spans_.size()) - 1, u + near); ++c)
            for (const auto& [y0, y1] : spans_[static_cast<std::size_t>(c)])
                if (v >= y0 - near && v <= y1 + near) return true;
        return false;
    }

private:
    std::vector<std::vector<std::pair<int, int>>> spans_;
};

// Colours binned by their top four bits per channel, with the sums for each bin's mean.
class ColourBins {
public:
    void Add(QRgb c) {
        Bin& b = bins_[static_cast<std::size_t>(Key(c))];
        ++b.count;
        b.r += qRed(c);
        b.g += qGreen(c);
        b.b += qBlue(c);
    }
    std::int64_t Count(int key) const { return bins_[static_cast<std::size_t>(key)].count; }
    QRgb Mean(int key) const {
        const Bin& b = bins_[static_cast<std::size_t>(key)];
        if (b.count == 0) return 0;
        return qRgb(static_cast<int>(b.r / b.count), static_cast<int>(b.g / b.count), static_cast<int>(b.b / b.count));
    }
    // The mean of all bins whose own mean lies within radius of colour.
    QRgb MeanAround(QRgb colour, double radius) const {
        std::int64_t n = 0, r = 0, g = 0, bl = 0;
        for (int k = 0; k < kBins; ++k) {
            const Bin& b = bins_[static_cast<std::size_t>(k)];
            if (b.count == 0 || Distance(Mean(k), colour) > radius) continue;
            n += b.count;
            r += b.r;
            g += b.g;
            bl += b.b;
        }
        return n == 0 ? colour : qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(bl / n));
    }
    // The share of all pixels added that lie in bins whose mean is within radius of colour.
    double ShareAround(QRgb colour, double radius) const {
        std::int64_t near = 0, all = 0;
        for (int k = 0; k < kBins; ++k) {
            const Bin& b = bins_[static_cast<std::size_t>(k)];
            all += b.count;
            if (b.count > 0 && Distance(Mean(k), colour) <= radius) near += b.count;
        }
        return all == 0 ? 0 : static_cast<double>(near) / static_cast<double>(all);
    }
    static constexpr int kBins = 4096;

private:
    static int Key(QRgb c) { return (qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | qBlue(c) >> 4; }
    struct Bin {
        std::int64_t count = 0, r = 0, g = 0, b = 0;
    };
    std::array<Bin, kBins> bins_{};
};

// Every step-th entry, so that at most limit entries are looked at.
int Stride(std::size_t count, std::size_t limit) { return static_cast<int>(std::max<std::size_t>(1, count / limit)); }

// The most common colour of the top band, where a profile picture has its sky.
QRgb BackgroundColour(const Picture& p, const std::vector<int>& columns) {
    ColourBins bins;
    const int band = std::max(1, p.Height() / 20);
    const int cs = Stride(columns.size(), 256), rs = Stride(static_cast<std::size_t>(band), 64);
    for (std::size_t i = 0; i < columns.size(); i += static_cast<std::size_t>(cs))
        for (int v = 0; v < band; v += rs) bins.Add(p.At(columns[i], v));
    int best = 0;
    for (int k = 1; k < ColourBins::kBins; ++k)
        if (bins.Count(k) > bins.Count(best)) best = k;
    return bins.Mean(best);
}

struct Dominant {
    QRgb colour;
    double share; // of the pixels inside patches (not the background's) that have about that colour
};

// The most common colour among pixels that lie inside a patch of their own colour, thicker
// than lines, strokes of text and outlines, leaving out the background.
std::optional<Dominant> DominantColour(const Picture& p, const std::vector<int>& columns, QRgb background) {
    const int reach = std::max(2, std::min(p.Width(), p.Height()) / 150);
    constexpr int kSame = 32 * 32;
    ColourBins bins;
    std::int64_t looked = 0;
    const int cs = Stride(columns.size(), 400), rs = Stride(static_cast<std::size_t>(p.Height()), 600);
    for (std::size_t i = 0; i < columns.size(); i += static_cast<std::size_t>(cs)) {
        const int u = columns[i];
        if (u < reach || u + reach >= p.Width()) continue;
        for (int v = reach; v + reach < p.Height(); v += rs) {
            ++looked;
            const QRgb c = p.At(u, v);
            if (Distance2(c, p.At(u - reach, v)) > kSame || Distance2(c, p.At(u + reach, v)) > kSame ||
                Distance2(c, p.At(u, v - reach)) > kSame || Distance2(c, p.At(u, v + reach)) > kSame)
                continue;
            if (Distance(c, background) < 48) continue;
            bins.Add(c);
        }
    }
    int best = 0;
    for (int k = 1; k < ColourBins::kBins; ++k)
        if (bins.Count(k) > bins.Count(best)) best = k;
    if (bins.Count(best) < std::max<std::int64_t>(20, looked / 200)) return std::nullopt;
    const QRgb colour = bins.MeanAround(bins.Mean(best), 40);
    return Dominant{colour, bins.ShareAround(colour, 40)};
}

// How pixels are told apart, from the two colours.
struct Classes {
    QRgb profile, background;
    int profileRadius2;    // within: the area's colour
    int backgroundRadius2; // within: background
    int window;            // rows below an area's top of which most are the area's colour
    // The area in colours of its own (a fill coloured by gradient class): everything that is
    // not background counts, and the outline is told from the fill by its colour.
    bool anyColour = false;

    bool Area(QRgb c) const {
        return anyColour ? Distance2(c, background) > backgroundRadius2 : Distance2(c, profile) <= profileRadius2;
    }
};

// How much of the area's colour a pixel holds when it is a blend of the ground and the area
// (anti-aliasing, JPEG's ringing), from 0 to 1; -1 for any other colour (an outline, a label).
double Blend(QRgb c, const Classes& k) {
    const double vr = qRed(k.profile) - qRed(k.background), vg = qGreen(k.profile) - qGreen(k.background),
                 vb = qBlue(k.profile) - qBlue(k.background);
    const double wr = qRed(c) - qRed(k.background), wg = qGreen(c) - qGreen(k.background),
                 wb = qBlue(c) - qBlue(k.background);
    const double vv = vr * vr + vg * vg + vb * vb;
    if (vv <= 0) return -1;
    const double t = (wr * vr + wg * vg + wb * vb) / vv;
    const double pr = wr - t * vr, pg = wg - t * vg, pb = wb - t * vb;
    const double off = 0.15 * std::sqrt(vv) + 12;
    if (t < -0.1 || t > 1.1 || pr * pr + pg * pg + pb * pb > off * off) return -1;
    return std::clamp(t, 0.0, 1.0);
}

// Pixels of a column from row `from` down that are neither ground nor area: lines, outline,
// labels; the masked ones left out.
int InkCount(const Picture& p, int u, int from, const Classes& k, const Masked& masked) {
    int ink = 0;
    for (int v = from; v < p.Height(); ++v) {
        const QRgb c = p.At(u, v);
        ink += Distance2(c, k.background) > k.backgroundRadius2 && Distance2(c, k.profile) > k.profileRadius2 &&
               !masked.Hides(u, v);
    }
    return ink;
}

// An upright line (a grid line, a dashed line) drawn over the area hides its edge in the
// column it covers: below the top found there, that column holds far more ink than the
// columns beside it.
bool OnUprightLine(const Picture& p, int u, int top, const Classes& k, const Masked& masked) {
    constexpr int kBeside = 3;
    if (u < kBeside || u + kBeside >= p.Width()) return false;
    const int beside =
        std::min(InkCount(p, u - kBeside, top, k, masked), InkCount(p, u + kBeside, top, k, masked));
    return InkCount(p, u, top, k, masked) - beside > (p.Height() - top) / 4;
}

// A column's rows as read: which are of the area, and which are masked (left out).
struct ColumnRows {
    std::vector<std::uint8_t> area, hidden;
    std::vector<int> shown; // the rows not masked, increasing
};

// The run of set rows, gaps of up to `gap` rows bridged, that holds the most: its first row and
// the row after its last.
std::pair<int, int> LargestRun(const std::vector<std::uint8_t>& mask, int gap) {
    const auto h = static_cast<int>(mask.size());
    int best = 0, bestEnd = 0, bestCount = -1;
    for (int v = 0; v < h;) {
        if (!mask[static_cast<std::size_t>(v)]) {
            ++v;
            continue;
        }
        const int start = v;
        int count = 0, end = v;
        while (end < h && end - v <= gap) {
            if (mask[static_cast<std::size_t>(end)]) {
                ++count;
                v = end;
            }
            ++end;
        }
        if (count > bestCount) {
            bestCount = count;
            best = start;
            bestEnd = v + 1;
        }
        v = end;
    }
    return {best, bestEnd};
}

ColumnTop FindColumnTop(const Picture& p, int u, const Classes& k, ColumnRows& rows);

// With any colour counting, titles and labels above the profile count too: the area is the
// column's largest run of colours that are not the background, gaps inside (labels in the fill)
// bridged, and its own colour the commonest in that run. A column of a fill coloured by gradient
// class shows one class, so from there on it is traced as a one-colour fill is: what stands on
// the line in other colours (a label, a flag) is outline at most.
ColumnTop FindAnyColourTop(const Picture& p, int u, const Classes& k, ColumnRows& rows) {
    const int h = p.Height();
    std::vector<std::uint8_t>& mask = rows.area;
    mask.assign(static_cast<std::size_t>(h), 0);
    // Masked rows join the runs around them, their colours not counted.
    for (int v = 0; v < h; ++v)
        mask[static_cast<std::size_t>(v)] = rows.hidden[static_cast<std::size_t>(v)] || k.Area(p.At(u, v));
    const auto [from, end] = LargestRun(mask, k.window);
    ColourBins bins;
    for (int v = from; v < end; ++v)
        if (mask[static_cast<std::size_t>(v)] && !rows.hidden[static_cast<std::size_t>(v)]) bins.Add(p.At(u, v));
    int best = 0;
    for (int key = 1; key < ColourBins::kBins; ++key)
        if (bins.Count(key) > bins.Count(best)) best = key;
    if (bins.Count(best) == 0) return ColumnTop{};
    Classes own = k;
    own.anyColour = false;
    own.profile = bins.MeanAround(bins.Mean(best), 24);
    // Labels and the outline are a small part of a fill's column; a run in which no colour holds
    // a third is a background that shades off (a sky in a gradient), no profile.
    if (bins.ShareAround(own.profile, 24) < 0.3) return ColumnTop{};
    ColumnTop top = FindColumnTop(p, u, own, rows);
    top.end = end;
    return top;
}

ColumnTop FindColumnTop(const Picture& p, int u, const Classes& k, ColumnRows& rows) {
    if (k.anyColour) return FindAnyColourTop(p, u, k, rows);
    rows.shown.clear();
    for (int v = 0; v < p.Height(); ++v)
        if (!rows.hidden[static_cast<std::size_t>(v)]) rows.shown.push_back(v);
    // The column read without its masked rows, as though they were not there.
    const auto h = static_cast<int>(rows.shown.size());
    std::vector<std::uint8_t>& mask = rows.area;
    mask.assign(static_cast<std::size_t>(h), 0);
    for (int i = 0; i < h; ++i)
        mask[static_cast<std::size_t>(i)] = k.Area(p.At(u, rows.shown[static_cast<std::size_t>(i)]));
    // A top is two rows of the area's colour of which the window below holds at least 60 %:
    // lines crossing the area and labels inside it are passed over, specks above it and the
    // odd blend of an outline with the ground that comes near the area's colour are not taken.
    int inWindow = 0;
    const int window = std::min(k.window, h);
    for (int v = 0; v < window; ++v) inWindow += mask[static_cast<std::size_t>(v)];
    ColumnTop top;
    top.end = p.Height();
    for (int v = 0; v < h; ++v) {
        const int length = std::min(window, h - v);
        const bool full = length == window || inWindow == length;
        const bool two = mask[static_cast<std::size_t>(v)] && (v + 1 == h || mask[static_cast<std::size_t>(v) + 1]);
        if (two && full && 10 * inWindow >= 6 * length && length >= std::min(window, 2)) {
            top.row = rows.shown[static_cast<std::size_t>(v)];
            break;
        }
        inWindow -= mask[static_cast<std::size_t>(v)];
        if (v + window < h) inWindow += mask[static_cast<std::size_t>(v) + static_cast<std::size_t>(window)];
    }
    if (top.row < 0) return top;
    while (top.row - top.outline > 0 && top.outline < 4 * k.window &&
           Distance2(p.At(u, top.row - top.outline - 1), k.background) > k.backgroundRadius2)
        ++top.outline;
    for (int v = top.row - top.outline; v < top.row; ++v) {
        const double blend = Blend(p.At(u, v), k);
        if (blend < 0)
            ++top.ink;
        else
            top.cover += blend;
    }
    return top;
}

// How the area's edge is drawn: with an outline (no blend of ground and area), or without, as
// a hard edge (each column's pixel either ground or area: the program's own chart) or blended
// (anti-aliased, resampled), where the blends above the area hold its share of each pixel. A
// hard edge on a slope shows the column's highest point; a blended one holds, summed, about half
// of the column's rise.
struct Shading {
    bool outlined = false;
    bool hard = false;
};

Shading EdgeShading(const std::vector<int>& columns, const std::vector<ColumnTop>& tops) {
    std::vector<int> inks;
    std::vector<double> shares; // of the rise that the blends hold, in steep columns
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const ColumnTop& t = tops[static_cast<std::size_t>(columns[j])];
        if (t.row < 0) continue;
        inks.push_back(t.ink);
        if (j == 0 || j + 1 == columns.size()) continue;
        const ColumnTop &a = tops[static_cast<std::size_t>(columns[j - 1])],
                        &b = tops[static_cast<std::size_t>(columns[j + 1])];
        if (a.row < 0 || b.row < 0) continue;
        const double rise = std::fabs(static_cast<double>(b.row - a.row)) / (columns[j + 1] - columns[j - 1]);
        if (rise >= 2) shares.push_back(t.cover / rise);
    }
    const auto median = [](auto& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    Shading s;
    s.outlined = !inks.empty() && median(inks) > 0;
    s.hard = !s.outlined && (shares.empty() || median(shares) < 0.25);
    return s;
}

} // namespace

OverlayPixelMap MapOverlayPixels(QSize picture, const PixelRect& rect, QSize chart) {
    return {MapAxis(picture.width(), rect.left, rect.right, chart.width(), true),
            MapAxis(picture.height(), rect.top, rect.bottom, chart.height(), false)};
}

QRgb PickOverlayColour(const QImage& picture, const OverlayFields& fields, QSize chart, QPoint click,
                       const MessageTable& messages) {
    const PixelRect rect = OverlayRectangle(picture.width(), picture.height(), chart.height(), fields);
    const OverlayPixelMap map = MapOverlayPixels(picture.size(), rect, chart);
    if (click.x() < 0 || click.y() < 0 || click.x() >= chart.width() || click.y() >= chart.height())
        throw Fault(messages, TracePictureFault::PickMissed);
    const int u = map.columns[static_cast<std::size_t>(click.x())], v = map.rows[static_cast<std::size_t>(click.y())];
    if (u < 0 || v < 0) throw Fault(messages, TracePictureFault::PickMissed);
    return OpaquePicture(picture.copy(u, v, 1, 1)).pixel(0, 0) | 0xff000000u;
}

TracedEdge TraceOverlayEdge(const QImage& picture, const OverlayFields& fields, QSize chart,
                            std::optional<QRgb> profileColour, const MessageTable& messages,
                            const std::vector<QRect>& masked) {
    if (picture.isNull()) throw Fault(messages, TracePictureFault::NoProfile);
    PixelRect rect = OverlayRectangle(picture.width(), picture.height(), chart.height(), fields);
    const OverlayPixelMap map = MapOverlayPixels(picture.size(), rect, chart);
    const bool anyRow = std::any_of(map.rows.begin(), map.rows.end(), [](int v) { return v >= 0; });
    std::vector<int> columns; // picture columns shown right of distance 0, each once
    for (int x = kPlotLeft; x < chart.width() && anyRow; ++x)
        if (map.columns[static_cast<std::size_t>(x)] >= 0) columns.push_back(map.columns[static_cast<std::size_t>(x)]);
    if (columns.empty()) throw Fault(messages, TracePictureFault::OffChart);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());

    // The chart shows an upside-down picture for reversed corners; the column map covers the
    // mirroring across, the rows are turned here.
    // The drawing rounds the picture's edges to whole chart pixels, which which picture pixel
    // each chart pixel shows follows; the traced line keeps to where the fields place the
    // picture (to where its reference points lie), which is up to half a pixel finer.
    const double stretchX = static_cast<double>(fields.stretchX), stretchY = static_cast<double>(fields.stretchY);
    const double left = kPlotLeft - fields.cutX * stretchX, base = static_cast<double>(chart.height()) - fields.yOffset;
    double top = base - picture.height() * stretchY, bottom = base + fields.cutY * stretchY;
    QImage opaque = OpaquePicture(picture);
    if (rect.bottom < rect.top) {
        opaque = opaque.mirrored(false, true);
        std::swap(top, bottom);
    }
    const Picture p(opaque);
    Masked hidden(masked, picture.size(), rect.bottom < rect.top);

    TracedEdge edge;
    edge.backgroundColour = BackgroundColour(p, columns);
    bool anyColour = false;
    if (profileColour) {
        edge.profileColour = *profileColour | 0xff000000u;
    } else {
        const std::optional<Dominant> dominant = DominantColour(p, columns, edge.backgroundColour);
        if (!dominant) throw Fault(messages, TracePictureFault::NoProfile);
        edge.profileColour = dominant->colour;
        // One colour holds nearly all of a one-colour fill (its outline, grid and labels are lines
        // and strokes); a fill coloured by gradient class shares its area among several.
        anyColour = dominant->share < 0.98;
    }
    const double contrast = Distance(edge.profileColour, edge.backgroundColour);
    if (contrast < 40) throw Fault(messages, TracePictureFault::NoContrast);
    const double profileRadius = std::clamp(0.2 * contrast, 20.0, 45.0);
    const double backgroundRadius = std::max(20.0, 0.25 * contrast);
    const Classes classes{edge.profileColour,
                          edge.backgroundColour,
                          static_cast<int>(profileRadius * profileRadius),
                          static_cast<int>(backgroundRadius * backgroundRadius),
                          std::clamp(p.Height() / 40, 3, 64),
                          anyColour};

    if (!anyColour) {
        // Labels on patches of the background's colour inside the fill are no sky.
        std::vector<PixelKind> kinds(static_cast<std::size_t>(p.Width()) * static_cast<std::size_t>(p.Height()));
        for (int v = 0; v < p.Height(); ++v)
            for (int u = 0; u < p.Width(); ++u) {
                const QRgb c = p.At(u, v);
                kinds[static_cast<std::size_t>(v) * static_cast<std::size_t>(p.Width()) + static_cast<std::size_t>(u)] =
                    classes.Area(c)                                                ? PixelKind::Area
                    : Distance2(c, classes.background) <= classes.backgroundRadius2 ? PixelKind::Background
                                                                                    : PixelKind::Ink;
            }
        for (const QRect& r : FindLabelPatches(kinds, p.Width(), p.Height())) hidden.Add(r.adjusted(-1, -1, 1, 1));
    }
    std::vector<ColumnTop> tops(static_cast<std::size_t>(p.Width()));
    // [picture row] per column: the top found below a masked rectangle, where the line is unknown; -1 elsewhere
    std::vector<int> underMask(static_cast<std::size_t>(p.Width()), -1);
    std::vector<int> outlines;
    ColumnRows rows;
    for (int u : columns) {
        hidden.Rows(u, p.Height(), rows.hidden);
        ColumnTop t = FindColumnTop(p, u, classes, rows);
        // (With any colour counting as the area, an upright line over it is area too.)
        if (t.row >= 0 && !anyColour && OnUprightLine(p, u, t.row, classes, hidden)) t = ColumnTop{};
        // A top at a masked rectangle may be its edge, the line hidden under it.
        if (t.row >= 0 && hidden.Near(u, t.row, 2)) {
            underMask[static_cast<std::size_t>(u)] = t.row;
            t = ColumnTop{};
        }
        tops[static_cast<std::size_t>(u)] = t;
        if (t.row >= 0) outlines.push_back(t.outline);
    }
    if (anyColour) {
        // The area stands on the ground line, where most columns' runs end; a run that ends well
        // above it is a title or a label beside the profile.
        std::vector<int> ends;
        for (int u : columns)
            if (tops[static_cast<std::size_t>(u)].row >= 0) ends.push_back(tops[static_cast<std::size_t>(u)].end);
        if (!ends.empty()) {
            std::nth_element(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(ends.size() / 2), ends.end());
            const int ground = ends[ends.size() / 2];
            outlines.clear();
            for (int u : columns) {
                ColumnTop& t = tops[static_cast<std::size_t>(u)];
                if (t.row >= 0 && t.end < ground - classes.window) t = ColumnTop{};
                if (t.row >= 0) outlines.push_back(t.outline);
            }
        }
    }
    if (outlines.empty()) throw Fault(messages, TracePictureFault::NoProfile);
    // An outline runs along the whole edge, a grid line or a label touches it here and there:
    // the typical run above the area is the outline. It is drawn centred on the profile, and
    // on slopes it is thicker from top to bottom than where the profile is level.
    std::nth_element(outlines.begin(), outlines.begin() + static_cast<std::ptrdiff_t>(outlines.size() / 2),
                     outlines.end());
    const int outline = 4 * outlines[outlines.size() / 2];

    const double rowScale = (bottom - top) / p.Height();                  // chart px per picture row
    std::vector<double> edgeRow(static_cast<std::size_t>(p.Width()), -1); // [picture rows] per column; -1: none
    const Shading shading = EdgeShading(columns, tops);
    const std::vector<double> caps = OutlineCaps(columns, tops);
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const ColumnTop& t = tops[static_cast<std::size_t>(columns[j])];
        if (t.row < 0) continue;
        edgeRow[static_cast<std::size_t>(columns[j])] =
            shading.outlined
                ? t.row - 0.5 * std::min({static_cast<double>(t.outline), caps[j], static_cast<double>(outline)})
                : t.row - t.cover;
    }
    const double spike = std::max(1.5, 1.5 / rowScale); // 15 m
    DropSpikes(columns, edgeRow, spike, 0);
    DropSpikes(columns, edgeRow, spike, 3);
    // A picture column stands for the distance at its middle, which need not be the middle of
    // the chart column that shows it; as a chart column number (chart column x is x + 0.5).
    const double columnScale = stretchX; // chart px per picture column
    std::vector<double> place, edgeTop;
    std::vector<bool> found;
    int first = -1, last = -1;
    for (int x = kPlotLeft; x < chart.width(); ++x) {
        const int u = map.columns[static_cast<std::size_t>(x)];
        const double row = u >= 0 ? edgeRow[static_cast<std::size_t>(u)] : -1;
        const bool has = row >= 0;
        edgeTop.push_back(has ? top + row * rowScale : 0);
        found.push_back(has);
        place.push_back(u >= 0 ? left + (u + 0.5) * columnScale - 0.5 : x);
        if (has) {
            if (first < 0) first = x - kPlotLeft;
            last = x - kPlotLeft;
        }
    }
    const auto foundCount = std::count(found.begin() + first, found.begin() + last + 1, true);
    if (foundCount < 2 || 4 * foundCount < last - first + 1) throw Fault(messages, TracePictureFault::NoProfile);
    // Masked columns at the line's ends belong to it, continued along its course.
    const auto unknown = [&](int i) {
        const int u = map.columns[static_cast<std::size_t>(kPlotLeft + i)];
        return u >= 0 && underMask[static_cast<std::size_t>(u)] >= 0;
    };
    while (first > 0 && unknown(first - 1)) --first;
    while (kPlotLeft + last + 1 < chart.width() && unknown(last + 1)) ++last;
    const int range = last - first + 1;

    edge.firstColumn = kPlotLeft + first;
    edge.x.assign(place.begin() + first, place.begin() + last + 1);
    edge.top.assign(edgeTop.begin() + first, edgeTop.begin() + last + 1);
    edge.found.assign(found.begin() + first, found.begin() + last + 1);
    ContinueEnds(edge);
    FillGaps(edge);
    // The outline runs down the area's far side, centred on where the profile ends: the columns
    // beyond the last that show ink below its top, as many as an outline is thick at most.
    {
        const int step = stretchX > 0 ? 1 : -1, uLast = map.columns[static_cast<std::size_t>(kPlotLeft + last)];
        const int lastRow = std::max(tops[static_cast<std::size_t>(uLast)].row, underMask[static_cast<std::size_t>(uLast)]);
        const int v = std::min(lastRow + classes.window, p.Height() - 1);
        int ink = 0;
        for (int u = uLast + step; u >= 0 && u < p.Width() && ink <= outline; u += step, ++ink)
            if (Distance2(p.At(u, v), edge.backgroundColour) <= classes.backgroundRadius2) break;
        if (ink > outline) ink = 0;
        const double side = step > 0 ? uLast + 1 + 0.5 * ink : uLast - 0.5 * ink; // [picture columns]
        edge.end = left + side * columnScale - 0.5;
    }
    // A hard edge without outline or blended pixels has its top where the column's highest
    // point is; on a slope that lies half a picture column's rise above the profile at the
    // column's middle.
    if (shading.hard) {
        const std::vector<double> hard = edge.top;
        for (int i = 0; i < range; ++i) {
            const auto before = static_cast<std::size_t>(std::max(i - 1, 0)),
                       after = static_cast<std::size_t>(std::min(i + 1, range - 1));
            if (edge.x[after] == edge.x[before]) continue;
            const double slope = (hard[after] - hard[before]) / (edge.x[after] - edge.x[before]);
            edge.top[static_cast<std::size_t>(i)] += std::max(0.0, std::fabs(slope * columnScale) / 2 - rowScale / 2);
        }
    }
    return edge;
}

std::vector<TracePoint> EdgeProfile(const TracedEdge& edge, int chartHeight) {
    std::vector<TracePoint> points;
    points.reserve(edge.top.size());
    const analysis::ChartDesign design{chartHeight};
    for (std::size_t i = 0; i < edge.top.size(); ++i) {
        // Chart columns that show one picture column give one point.
        if (i > 0 && edge.x[i] == edge.x[i - 1]) continue;
        points.push_back({design.Km(edge.x[i]), design.Metres(edge.top[i])});
    }
    return points;
}

} // namespace qex::view
