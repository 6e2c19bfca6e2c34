// Reading a GPS file, GPX (1.0 or 1.1) or TCX, told apart by content, into its tracks and waypoints.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

inline constexpr double kNoElevation = std::numeric_limits<double>::quiet_NaN();
inline constexpr std::size_t kLargestGpxFile = 150u << 20; // [bytes] a million points take about 100 MB
// A reading takes at most this many times the file's size in memory (and 1 MB more): the
// file's bytes, the XML tree and the points. A file whose elements would need more (a tree
// node takes 64 bytes, an attribute 40, so a file of tiny elements would take 10 to 16 times
// its size) is refused.
inline constexpr std::size_t kGpxMemoryFactor = 8;

struct GpsPoint {
    double latitude = 0;             // [degrees] -90..90
    double longitude = 0;            // [degrees] -180..180
    double elevation = kNoElevation; // [m]; NaN when the point has no ele
};

// A recorded track (GPX trk, TCX Activity) or a planned route (GPX rte, TCX Course).
struct GpsTrack {
    std::string name;                      // its name, empty when it has none
    bool route = false;                    // an rte
    std::string time;                      // the time of its first point as written, empty when none
    std::vector<GpsPoint> points;          // its segments one after the other
    std::vector<std::size_t> segmentStarts; // index of the first point of each segment after the first
};

struct GpxContent {
    std::vector<GpsTrack> tracks;    // every trk and rte (Activity and Course), in the file's order
    std::vector<GpsPoint> waypoints; // every wpt (CoursePoint with a position)
};

// A TCX file's Trackpoints without a Position are left out; each Track of an Activity's laps or
// of a Course is a segment, an Activity's Id its name.
// Raises qex::Error "<name>: <reason>" (with "line N: " for a fault at a place in the file)
// for text that is not XML, XML whose root is neither gpx nor TrainingCenterDatabase, a file of
// more elements than the memory bound allows, a file with fewer than two points (with a position)
// in its tracks and routes, a latitude or longitude that is no number or out of range, and an
// elevation that is no number.
// The file may be in any encoding the XML reader knows (UTF-8, UTF-16, UTF-32, ISO-8859-1);
// lines are counted in the file as it stands. A plain file (ScanGpx) is read straight from
// bytes; any other is copied and read through an XML tree (ParseGpxTree).
GpxContent ParseGpx(std::string_view bytes, const std::string& name);

// The same through the XML tree always: the reference that the direct scan must match.
GpxContent ParseGpxTree(std::string_view bytes, const std::string& name);

// The file at path, read whole (mapped when it is plain); a file above kLargestGpxFile is
// refused before it is read.
GpxContent ReadGpx(const std::string& path);

} // namespace qex
