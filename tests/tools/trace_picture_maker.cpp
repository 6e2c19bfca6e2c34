// Draws a stage's profile the way a published profile picture might look (a style of its own,
// unlike the chart's) and prints the overlay placement that lays it onto the chart's scale.
// Used by scripts/make-trace-pictures.sh to make the tracing tests' pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "model/profile.h"
#include "model/profile_parser.h"

namespace {

struct Style {
    double kmPx = 4;        // picture px per km
    double metresPerPx = 8; // m per picture px
    int left = 60;          // picture column of km 0
    int bottom = 100;       // picture rows below altitude 0, or below the lowest point where that is lower
    int top = 70;           // rows above the highest point
    QColor background{243, 239, 228};
    QColor fill{224, 160, 80};
    QColor outline{90, 50, 16};
    double outlineWidth = 2.5;
    QColor grid{150, 150, 150};
    int quality = 75;       // JPEG quality; 0 writes PNG
    bool slopeFill = false; // each section filled by its gradient class, as race books colour them
    bool labels = false;    // white km labels inside the fill, the summit's height on the line, checkpoint flags
    int right = 40;         // columns right of the last km
    int fontPx = 0;         // label font size; 0: a 40th of the picture's height, at least 11
    // The scales: where the altitude labels stand, how numbers carry their units, every how many
    // km and m a label stands, grid lines across the plot or only ticks on axis lines.
    enum class Side { Left, Right, LeftInside, RightInside } altitudeSide = Side::Left;
    enum class Units { After, Before, Glued, None } units = Units::After;
    QString thousands;        // between the thousands and the rest of altitudes from 1000 m on
    int kmStep = 20, mStep = 500;
    bool ticks = false;       // ticks on solid axis lines instead of a dashed grid
    bool wholeLabels = false; // labels as wide as their text, not cut to a box of the default size
};

QString DistanceText(const Style& s, int km) {
    switch (s.units) {
    case Style::Units::Before: return QStringLiteral("km %1").arg(km);
    case Style::Units::Glued: return QStringLiteral("%1km").arg(km);
    case Style::Units::None: return QString::number(km);
    case Style::Units::After: break;
    }
    return QStringLiteral("%1 km").arg(km);
}

QString AltitudeText(const Style& s, int m) {
    QString number = QString::number(m);
    if (!s.thousands.isEmpty() && std::abs(m) >= 1000) number.insert(number.size() - 3, s.thousands);
    switch (s.units) {
    case Style::Units::Glued: return number + QStringLiteral("m");
    case Style::Units::None: return number;
    case Style::Units::Before:
    case Style::Units::After: break;
    }
    return number + QStringLiteral(" m");
}

// Race-book colours of the gradient classes, steepest first.
QColor ClassColour(double slope) {
    if (slope >= 12) return {110, 0, 0};
    if (slope >= 9) return {208, 16, 16};
    if (slope >= 6) return {240, 128, 32};
    if (slope >= 3) return {240, 208, 32};
    if (slope >= -4) return {96, 160, 64};
    return {112, 128, 144};
}

bool Take(int& i, int argc, char** argv, const char* name, std::string& value) {
    if (std::string(argv[i]) != name || i + 1 >= argc) return false;
    value = argv[++i];
    return true;
}

int Usage() {
    std::fputs("usage: trace_picture_maker STAGE.xml OUT.(jpg|png) [--km-px F] [--m-per-px F] [--left N] [--bottom N]\n"
               "       [--background #RRGGBB] [--fill #RRGGBB] [--outline #RRGGBB] [--outline-width F]\n"
               "       [--grid #RRGGBB] [--quality Q] [--slope-fill] [--labels] [--right N] [--font-px N]\n"
               "       [--altitude-labels left|right|left-inside|right-inside] [--units after|before|glued|none]\n"
               "       [--thousands SEPARATOR] [--km-step N] [--m-step N] [--ticks] [--whole-labels]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    Style s;
    for (int i = 3; i < argc; ++i) {
        std::string v;
        if (Take(i, argc, argv, "--km-px", v))
            s.kmPx = std::stod(v);
        else if (Take(i, argc, argv, "--m-per-px", v))
            s.metresPerPx = std::stod(v);
        else if (Take(i, argc, argv, "--left", v))
            s.left = std::stoi(v);
        else if (Take(i, argc, argv, "--bottom", v))
            s.bottom = std::stoi(v);
        else if (Take(i, argc, argv, "--background", v))
            s.background = QColor(QString::fromStdString(v));
        else if (Take(i, argc, argv, "--fill", v))
            s.fill = QColor(QString::fromStdString(v));
        else if (Take(i, argc, argv, "--outline", v))
            s.outline = QColor(QString::fromStdString(v));
        else if (Take(i, argc, argv, "--outline-width", v))
            s.outlineWidth = std::stod(v);
        else if (Take(i, argc, argv, "--grid", v))
            s.grid = QColor(QString::fromStdString(v));
        else if (Take(i, argc, argv, "--quality", v))
            s.quality = std::stoi(v);
        else if (std::string(argv[i]) == "--slope-fill")
            s.slopeFill = true;
        else if (std::string(argv[i]) == "--labels")
            s.labels = true;
        else if (Take(i, argc, argv, "--right", v))
            s.right = std::stoi(v);
        else if (Take(i, argc, argv, "--font-px", v))
            s.fontPx = std::stoi(v);
        else if (Take(i, argc, argv, "--altitude-labels", v)) {
            const std::vector<std::string> sides = {"left", "right", "left-inside", "right-inside"};
            const auto at = std::find(sides.begin(), sides.end(), v);
            if (at == sides.end()) return Usage();
            s.altitudeSide = static_cast<Style::Side>(at - sides.begin());
        } else if (Take(i, argc, argv, "--units", v)) {
            const std::vector<std::string> units = {"after", "before", "glued", "none"};
            const auto at = std::find(units.begin(), units.end(), v);
            if (at == units.end()) return Usage();
            s.units = static_cast<Style::Units>(at - units.begin());
        } else if (Take(i, argc, argv, "--thousands", v))
            s.thousands = QString::fromStdString(v);
        else if (Take(i, argc, argv, "--km-step", v))
            s.kmStep = std::stoi(v);
        else if (Take(i, argc, argv, "--m-step", v))
            s.mStep = std::stoi(v);
        else if (std::string(argv[i]) == "--ticks")
            s.ticks = true;
        else if (std::string(argv[i]) == "--whole-labels")
            s.wholeLabels = true;
        else
            return Usage();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::ifstream in(argv[1], std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    qex::Profile state;
    qex::ParseProfile(state, document);
    std::vector<QPointF> profile; // (km, m)
    double d = 0, a = static_cast<double>(state.StartAltitude), highest = a, lowest = std::min(a, 0.0);
    profile.push_back({d, a});
    for (int i = 0; i < state.Cumulative.Count; ++i) {
        const qex::SectionRecord& r = state.SectionTable[static_cast<std::size_t>(i)];
        d += static_cast<double>(r.Length);
        a += static_cast<double>(r.Slope * r.Length * 10);
        highest = std::max(highest, a);
        lowest = std::min(lowest, a);
        profile.push_back({d, a});
    }

    const int width = s.left + static_cast<int>(std::ceil(d * s.kmPx)) + s.right;
    // The area stands on the lowest whole 100 m at or below both the lowest point and 0 m.
    const double ground = 100 * std::floor(lowest / 100 - (lowest < 0 ? 1 : 0));
    const int below = s.bottom + static_cast<int>(std::lround(-ground / s.metresPerPx)); // rows below altitude 0
    const int height = below + static_cast<int>(std::ceil(highest / s.metresPerPx)) + s.top;
    const double base = height - below; // row of altitude 0
    auto at = [&](QPointF p) { return QPointF(s.left + p.x() * s.kmPx, base - p.y() / s.metresPerPx); };

    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(s.background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pixel centres on the drawn values, as the chart has them: km 0 in the middle of column left.
    painter.translate(0.5, 0.5);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(s.fontPx > 0 ? s.fontPx : std::max(11, height / 40));
    painter.setFont(font);

    QPainterPath area;
    area.moveTo(at({0, ground}));
    for (const QPointF& p : profile) area.lineTo(at(p));
    area.lineTo(at({d, ground}));
    area.closeSubpath();
    painter.fillPath(area, s.fill);
    if (s.slopeFill) {
        painter.setRenderHint(QPainter::Antialiasing, false); // sections meet without seams
        for (std::size_t i = 1; i < profile.size(); ++i) {
            const QPointF a = profile[i - 1], b = profile[i];
            if (b.x() <= a.x()) continue;
            QPainterPath piece;
            piece.moveTo(at({a.x(), ground}));
            piece.lineTo(at(a));
            piece.lineTo(at(b));
            piece.lineTo(at({b.x(), ground}));
            piece.closeSubpath();
            painter.fillPath(piece, ClassColour((b.y() - a.y()) / (b.x() - a.x()) / 10));
        }
        painter.setRenderHint(QPainter::Antialiasing);
    }
    QPainterPath edge;
    edge.moveTo(at(profile.front()));
    for (const QPointF& p : profile) edge.lineTo(at(p));
    painter.strokePath(edge, QPen(s.outline, s.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // A dashed grid over everything (or ticks on axis lines), labelled on both axes.
    const QColor ink(60, 60, 60);
    QPen dashed(s.grid, 1, Qt::DashLine);
    const int clip = s.wholeLabels ? Qt::TextDontClip : 0;
    const QFontMetricsF metrics(font);
    const bool rightSide = s.altitudeSide == Style::Side::Right || s.altitudeSide == Style::Side::RightInside;
    const bool inside = s.altitudeSide == Style::Side::LeftInside || s.altitudeSide == Style::Side::RightInside;
    const double plotRight = at({d, ground}).x();
    const double axisX = rightSide ? plotRight : s.left;
    constexpr double kTick = 6;
    // Outside labels have their ticks outward, inside ones into the plot.
    const double tickOut = (rightSide ? 1 : -1) * (inside ? -1 : 1) * kTick;
    for (int m = s.mStep * static_cast<int>(std::floor(ground / s.mStep + 1)); m / s.metresPerPx < base - 10;
         m += s.mStep) {
        const double y = base - m / s.metresPerPx;
        if (s.ticks) {
            painter.setPen(QPen(ink, 1.5));
            painter.drawLine(QPointF(axisX, y), QPointF(axisX + tickOut, y));
        } else {
            painter.setPen(dashed);
            painter.drawLine(QPointF(s.left, y), QPointF(rightSide ? plotRight : width - 20, y));
        }
        painter.setPen(ink);
        const QString text = AltitudeText(s, m);
        if (s.altitudeSide == Style::Side::Left) {
            painter.drawText(QRectF(0, y - 10, s.left - 6 - (s.ticks ? kTick : 0), 20),
                             Qt::AlignRight | Qt::AlignVCenter | clip, text);
        } else if (s.altitudeSide == Style::Side::Right) {
            painter.drawText(QRectF(plotRight + 6 + (s.ticks ? kTick : 0), y - 10, width, 20),
                             Qt::AlignLeft | Qt::AlignVCenter | clip, text);
        } else {
            // On a patch of the background over the grid line and the fill, clear of the axis.
            const double w = metrics.horizontalAdvance(text), h = metrics.height();
            const double x = rightSide ? plotRight - 10 - kTick - w : s.left + 10 + kTick;
            painter.fillRect(QRectF(x - 3, y - h / 2 - 1, w + 6, h + 2), s.background);
            painter.drawText(QRectF(x, y - h / 2, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        }
    }
    const double labelTop = at({0, ground}).y() + 6 + (s.ticks ? kTick : 0);
    for (int km = s.kmStep; km < d; km += s.kmStep) {
        const QPointF foot = at({static_cast<double>(km), ground});
        if (s.ticks) {
            painter.setPen(QPen(ink, 1.5));
            painter.drawLine(foot, foot + QPointF(0, kTick));
        } else {
            painter.setPen(dashed);
            painter.drawLine(foot, QPointF(foot.x(), s.top / 2.0));
        }
        painter.setPen(ink);
        // Whole labels hang from their top, however large their font.
        painter.drawText(QRectF(foot.x() - 30, labelTop, 60, 20), (s.wholeLabels ? Qt::AlignTop : Qt::AlignVCenter) |
                                                                   Qt::AlignHCenter | clip,
                         DistanceText(s, km));
    }
    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(at({0, ground}), at({d, ground}));
    if (s.ticks) painter.drawLine(QPointF(axisX, at({0, ground}).y()), QPointF(axisX, s.top / 2.0));
    // A title above, the summit's name over it, a note inside the area.
    painter.drawText(QPointF(s.left, font.pixelSize() + 6), QStringLiteral("Stage profile  %1 km").arg(d, 0, 'f', 1));
    std::size_t summit = 0;
    for (std::size_t i = 1; i < profile.size(); ++i)
        if (profile[i].y() > profile[summit].y()) summit = i;
    const QPointF peak = at(profile[summit]);
    painter.drawText(QRectF(peak.x() - 60, peak.y() - font.pixelSize() * 2 - 4, 120, font.pixelSize() * 1.5),
                     Qt::AlignCenter, QStringLiteral("Summit %1 m").arg(std::lround(profile[summit].y())));
    painter.drawText(QPointF(s.left + 10, at({0, ground}).y() - 12), QStringLiteral("Start"));
    if (s.labels) {
        // White km numbers low in the fill, the summit's height standing on the line, and a flag
        // on a thin pole at each checkpoint.
        painter.setPen(Qt::white);
        for (int km = 10; km < d; km += 20)
            painter.drawText(QRectF(at({static_cast<double>(km), ground}).x() - 30, at({0, ground}).y() - 36, 60, 20),
                             Qt::AlignCenter, QString::number(km));
        painter.setPen(ink);
        painter.drawText(QRectF(peak.x() - 40, peak.y() - font.pixelSize() - 2, 80, font.pixelSize() + 2),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("%1").arg(std::lround(profile[summit].y())));
        double km = 0;
        int section = 0;
        for (std::size_t c = 0; c < state.CheckpointSection.size() && state.CheckpointSection[c] != 0; ++c) {
            const int before = static_cast<int>(state.CheckpointSection[c]);
            for (; section < before && section < state.Cumulative.Count; ++section)
                km += static_cast<double>(state.SectionTable[static_cast<std::size_t>(section)].Length);
            double altitude = profile.front().y();
            for (const QPointF& p : profile)
                if (p.x() <= km) altitude = p.y();
            const QPointF foot = at({km, ground}), head = at({km, altitude + 30 * s.metresPerPx});
            painter.setPen(QPen(ink, 1));
            painter.drawLine(foot, head);
            painter.fillRect(QRectF(head, QSizeF(14, 9)), QColor(200, 20, 20));
        }
    }
    painter.end();

    const bool jpeg = s.quality > 0;
    if (!picture.save(QString::fromLocal8Bit(argv[2]), jpeg ? "JPG" : "PNG", jpeg ? s.quality : -1)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    // The chart has 3 px per km and 10 m per px with altitude 0 at 80 px above its bottom edge;
    // the picture's km 0 comes to x = 50 by cutting its first columns.
    const double stretchX = 3 / s.kmPx, stretchY = s.metresPerPx / 10;
    std::printf("--cut-x %d --stretch-x %.10g --stretch-y %.10g --y-offset %ld\n", s.left, stretchX, stretchY,
                std::lround(80 - below * stretchY));
    return 0;
}
