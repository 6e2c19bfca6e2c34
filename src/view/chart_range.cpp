// The range read-out: the band between two distances and its figures in place of the cursor's.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "analysis/profile_line.h"
#include "analysis/range_statistics.h"
#include "view/chart_view.h"

namespace qex::view {
namespace {

std::string Figure(double value, int decimals, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value == 0 ? 0.0 : value); // no "-0"
    return std::string(text) + unit;
}

// The band's tint over what lies under it: a quarter of a light blue.
QRgb Shaded(QRgb pixel) {
    constexpr int kR = 70, kG = 110, kB = 200;
    return qRgb((3 * qRed(pixel) + kR) / 4, (3 * qGreen(pixel) + kG) / 4, (3 * qBlue(pixel) + kB) / 4);
}

} // namespace

void ChartView::MarkRange(std::int32_t fromX, std::int32_t toX) {
    try {
        range_ = {scale_.Km(fromX), scale_.Km(toX)};
    } catch (const std::exception&) {
        range_.reset(); // a column whose distance faults marks nothing
    }
}

void ChartView::RangeReadouts(const Profile& profile, const MessageTable& messages, ProfileReadouts& out) {
    analysis::FillProfileLine(profile, rangeLine_);
    const analysis::RangeFigures r =
        analysis::RangeStatistics(rangeLine_, static_cast<double>(range_->first), static_cast<double>(range_->second));
    out.cursorDistance = messages[MsgRangeDistance] + " " + Figure(r.LengthKm(), 1, " km") + "   " +
                         messages[MsgRangeGain] + " " + Figure(r.gainM, 0, " m") + "   " + messages[MsgRangeLoss] +
                         " " + Figure(r.lossM, 0, " m");
    out.cursorAltitude = messages[MsgRangeAverage] + " " + Figure(r.averageSlope, 1, " %") + "   " +
                         messages[MsgRangeMaximum] + " " + Figure(r.maxSlope, 1, " %");
}

QRect ChartView::RangeArea() const {
    const int w = image1_.width(), h = image1_.height();
    std::int64_t a = 0, b = 0;
    try {
        a = scale_.X(range_->first);
        b = scale_.X(range_->second);
    } catch (const std::exception&) {
        return {};
    }
    const std::int64_t left = std::max<std::int64_t>(std::min(a, b), 0);
    const std::int64_t right = std::min<std::int64_t>(std::max(a, b), w - 1);
    // Above the kilometre labels, as the vertical grid lines run.
    if (left > right || h <= 20) return {};
    return {QPoint(static_cast<int>(left), 0), QPoint(static_cast<int>(right), h - 21)};
}

void ChartView::ShadeRange(const QRect& area) {
    uchar* const bits = image1_.bits();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* const row = reinterpret_cast<QRgb*>(bits + y * image1_.bytesPerLine());
        for (int x = area.left(); x <= area.right(); ++x) row[x] = Shaded(row[x]);
    }
}

} // namespace qex::view
