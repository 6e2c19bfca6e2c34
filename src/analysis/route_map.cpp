/*
 * Turns the document's text into a route map and puts a route that cannot be used into words. The
 * scanner hands over one round at a time, either a checkpoint marker or a point, and the points
 * build up a running length as they come in. The buildings are read last, from the text behind the
 * route's block, so a route that stops at a bad value has none. The outcome travels in the map's
 * fault and stop, from which the message is later chosen.
 */
#include "analysis/route_map.h"

#include <cmath>

#include "model/extended.h"
#include "model/find_bytes.h"
#include "model/profile_scan.h"
#include "model/profile_value.h"

namespace qex::analysis {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool Finite(MapPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A building is a tag with an x and a y attribute; one whose value does not convert is left out,
// as a building is only a mark beside the route.
void ReadBuildings(std::string_view document, std::vector<MapPoint>& buildings) {
    const std::size_t open = FindBytes(document, 0, "<isolated_buildings>");
    if (open == npos) return;
    const std::size_t close = FindBytes(document, open, "</isolated_buildings>");
    // Without an end tag the block runs to the end of the document.
    const std::string_view block = document.substr(open, close == npos ? npos : close - open);
    // Each attribute is looked for inside its own tag only: a block of tags without one costs no
    // search through the rest of the block.
    const auto value = [](std::string_view tag, std::string_view name, double& out) {
        // The name brings its leading space and opening quote along, so an attribute that merely
        // ends in x does not match, and the value begins right behind the match.
        const std::size_t at = tag.find(name);
        if (at == npos) return false;
        const std::size_t begin = at + name.size(), end = tag.find('"', begin);
        if (end == npos) return false;
        Extended read = 0;
        if (!TryProfileValue(tag.substr(begin, end - begin), read)) return false;
        out = static_cast<double>(read);
        return true;
    };
    // Starts at 1 because position 0 is the block's own opening tag.
    for (std::size_t tag = block.find('<', 1); tag != npos; tag = block.find('<', tag + 1)) {
        const std::size_t tagEnd = block.find('>', tag);
        if (tagEnd == npos) break;
        const std::string_view text = block.substr(tag, tagEnd - tag);
        MapPoint p;
        if (value(text, " x=\"", p.x) && value(text, " y=\"", p.y) && Finite(p)) buildings.push_back(p);
    }
}

} // namespace

double RouteMap::MarkerAlong(std::size_t k) const {
    // at() throws for a k beyond the last marker. With along 0, 5, 11 a marker value of 2 gives
    // along[1] = 5.
    const std::size_t before = markers.at(k);
    return before == 0 ? 0.0 : along[before - 1];
}

RouteMap ReadRouteMap(std::string_view document) {
    RouteMap map;
    const std::size_t top = FindBytes(document, 0, kTopTag);
    const std::size_t topEnd = top == npos ? npos : FindBytes(document, top, kTopEndTag);
    if (topEnd == npos) {
        map.fault = RouteFault::NoTopBlock;
        return map;
    }
    RouteScanner scan(document, RouteBlockOf(document.size(), top, FindBytes(document, 0, kTopEndTag)));
    RouteRound round;
    for (std::size_t cur = 0;; cur = round.next) {
        const RouteScanner::Outcome outcome = scan.Round(cur, round, map.stop);
        if (outcome == RouteScanner::Outcome::End) break;
        bool fault = outcome == RouteScanner::Outcome::Fault;
        if (!fault && round.marker) {
            // Markers add no point, so several in a row store the same number.
            map.markers.push_back(map.points.size());
            continue;
        }
        const MapPoint p{static_cast<double>(round.X), static_cast<double>(round.Y)};
        // Points (0,0), (3,4), (3,10) give 0, 5, 11.
        const double along = map.points.empty()
                                 ? 0.0
                                 : map.along.back() + std::hypot(p.x - map.points.back().x, p.y - map.points.back().y);
        // A coordinate beyond a double's range ends the route as one that does not convert.
        fault = fault || !Finite(p) || !std::isfinite(along);
        if (fault) {
            CompleteStop(map.stop, document);
            map.fault = RouteFault::NotANumber;
            return map;
        }
        // Both lists grow together, so an index into one fits the other.
        map.points.push_back(p);
        map.along.push_back(along);
    }
    ReadBuildings(document.substr(topEnd), map.buildings);
    if (map.points.size() < 2) {
        map.fault = RouteFault::TooFewPoints;
    } else if (map.Length() == 0) {
        // Steps are never negative, so a zero length means that no point differs from the first.
        map.fault = RouteFault::AllPointsEqual;
    }
    return map;
}

std::string RouteFaultMessage(const RouteMap& route, const MessageTable& messages) {
    const auto part = [&](RouteFaultText which) {
        // The enum's value is the index of the part, so its order must match the order of the
        // parts in the message text.
        return MessagePart(messages[MsgRouteFaults], static_cast<std::size_t>(which));
    };
    switch (route.fault) {
    case RouteFault::None: return {};
    case RouteFault::NoTopBlock: return messages[MsgTopBlockMissing];
    case RouteFault::TooFewPoints: return part(RouteFaultText::TooFewPoints);
    case RouteFault::AllPointsEqual: return part(RouteFaultText::AllPointsEqual);
    case RouteFault::NotANumber:
        // Lines are counted from 0 in stop and shown from 1.
        return WithValues(part(RouteFaultText::NotANumber), {std::to_string(route.stop.line + 1), route.stop.value});
    }
    return {};
}

} // namespace qex::analysis
