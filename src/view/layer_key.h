// What the chart's profile layer was drawn from, so that a redraw of the same draws it not again.
#pragma once

#include <vector>

#include <QSize>
#include <QString>

#include "model/extended.h"
#include "model/profile.h"
#include "view/chart_scale.h"

namespace qex::view {

// Everything but the profile that the layer shows.
struct LayerSettings {
    ChartScale scale;
    QSize size;
    bool checkpoints = false;
    bool slopeColours = false;
    qint64 background = 0; // cache key of the background image the layer starts from
    QString title;         // the race book's labels keep clear of it
    bool operator==(const LayerSettings&) const = default;
};

class LayerKey {
public:
    // Whether profile and settings are those taken last; if not, takes them.
    bool Take(const Profile& profile, const LayerSettings& settings);
    // The next Take differs, whatever it is given.
    void Clear() { valid_ = false; }

private:
    bool Holds(const Profile& profile, const LayerSettings& settings) const;

    bool valid_ = false;
    LayerSettings settings_;
    // The profile's figures that the polygon, the checkpoints and the race book read, bit for
    // bit (a negative zero or a NaN differs from everything else).
    std::vector<Extended> figures_;
};

} // namespace qex::view
