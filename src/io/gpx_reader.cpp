#include "io/gpx_reader.h"

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <optional>

#include "io/echoed_value.h"
#include "io/file_read.h"
#include "io/gpx_scan.h"
#include "io/xml_memory_budget.h"
#include "io/xml_number.h"
#include "io/xml_text.h"
#include "model/extended.h"

namespace qex {

namespace {

// An element's text is kept in the element itself rather than in a node of its own: a million
// points then parse several times faster. References are decoded by xml_text's DecodedXml.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_embed_pcdata) & ~pugi::parse_escapes;

// Of the memory bound, the tree (and a converted copy of a file not in UTF-8) may take all but
// twice the file's size: one for the file's bytes, one for the points, which take a sixth of
// their elements' share of the tree at most (24 bytes for a node and two attributes, 144).
constexpr std::size_t kTreeFactor = kGpxMemoryFactor - 2;
constexpr std::size_t kSmallestTreeBudget = 1u << 20; // [bytes]

std::size_t TreeBudget(std::size_t size) { return kSmallestTreeBudget + kTreeFactor * size; }

// What is wrong with the file, at the offset into the parser's UTF-8 text where it is (-1: at
// no place).
struct Fault {
    std::string reason;
    std::ptrdiff_t offset = -1;
};

struct Parsed {
    GpxContent content;
    std::optional<Fault> fault;
    pugi::xml_encoding encoding = pugi::encoding_utf8;
};

// Element names without a namespace prefix ("gpx:trkpt" is a trkpt too).
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// text as a number no larger than limit in size, or what is wrong with it, at offset.
std::optional<Fault> Checked(std::string_view text, double limit, const char* what, std::ptrdiff_t offset,
                             double& value) {
    if (!XmlNumber(text, value))
        return Fault{std::string(what) + " '" + EchoedValue(text) + "' is not a number", offset};
    if (std::abs(value) > limit) return Fault{std::string(what) + " " + EchoedValue(text) + " is out of range", offset};
    return std::nullopt;
}

constexpr double kAnyValue = std::numeric_limits<double>::infinity();

std::optional<Fault> ReadPoint(const pugi::xml_node& node, GpsPoint& point) {
    const auto coordinate = [&](const char* attribute, double limit, const char* what,
                                double& value) -> std::optional<Fault> {
        const pugi::xml_attribute a = node.attribute(attribute);
        if (!a) return Fault{std::string("the point has no ") + attribute, node.offset_debug()};
        // Nearly every value holds no reference: it is read where the parser left it.
        std::string decoded;
        std::string_view text = a.value();
        if (text.find('&') != std::string_view::npos) text = decoded = DecodedXml(text);
        return Checked(text, limit, what, node.offset_debug(), value);
    };
    if (auto fault = coordinate("lat", 90, "latitude", point.latitude)) return fault;
    if (auto fault = coordinate("lon", 180, "longitude", point.longitude)) return fault;
    for (const pugi::xml_node child : node.children())
        if (LocalName(child) == "ele")
            return Checked(ElementText(child), kAnyValue, "elevation", child.offset_debug(), point.elevation);
    return std::nullopt;
}

// The points of a trk (kind "trkseg" holding "trkpt") or of an rte (kind "" for the rtepts
// directly in it).
std::optional<Fault> ReadTrack(const pugi::xml_node& node, bool route, GpsTrack& track) {
    track.route = route;
    const auto pointsOf = [&](const pugi::xml_node& parent, const auto& each) {
        for (const pugi::xml_node child : parent.children())
            if (LocalName(child) == (route ? "rtept" : "trkpt") && !each(child)) return false;
        return true;
    };
    const auto forEachSegment = [&](const auto& each) {
        if (route) return each(node);
        for (const pugi::xml_node segment : node.children())
            if (LocalName(segment) == "trkseg" && !each(segment)) return false;
        return true;
    };
    // Counted first, so that the points take no more room than they need.
    std::size_t count = 0;
    forEachSegment([&](const pugi::xml_node& segment) {
        return pointsOf(segment, [&](const pugi::xml_node&) {
            ++count;
            return true;
        });
    });
    track.points.reserve(count);
    for (const pugi::xml_node child : node.children())
        if (LocalName(child) == "name") {
            track.name = ElementText(child);
            break;
        }
    std::optional<Fault> fault;
    forEachSegment([&](const pugi::xml_node& segment) {
        const std::size_t start = track.points.size();
        const bool read = pointsOf(segment, [&](const pugi::xml_node& point) {
            if (track.points.empty())
                for (const pugi::xml_node child : point.children())
                    if (LocalName(child) == "time") track.time = ElementText(child);
            fault = ReadPoint(point, track.points.emplace_back());
            return !fault;
        });
        if (start > 0 && track.points.size() > start) track.segmentStarts.push_back(start);
        return read;
    });
    return fault;
}

// The first child of node called name; an empty node when there is none.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_node child : node.children())
        if (LocalName(child) == name) return child;
    return {};
}

// A number of a TCX element (LatitudeDegrees, AltitudeMeters).
std::optional<Fault> TcxValue(const pugi::xml_node& node, double limit, const char* what, double& value) {
    return Checked(ElementText(node), limit, what, node.offset_debug(), value);
}

// A Trackpoint or CoursePoint: false in placed when it has no Position (a device writes
// such points for a pause or an indoor ride).
std::optional<Fault> ReadTcxPoint(const pugi::xml_node& node, GpsPoint& point, bool& placed) {
    const pugi::xml_node position = Child(node, "Position");
    placed = position;
    if (!placed) return std::nullopt;
    const pugi::xml_node lat = Child(position, "LatitudeDegrees"), lon = Child(position, "LongitudeDegrees");
    if (!lat || !lon) return Fault{"the position has no latitude or no longitude", position.offset_debug()};
    if (auto fault = TcxValue(lat, 90, "latitude", point.latitude)) return fault;
    if (auto fault = TcxValue(lon, 180, "longitude", point.longitude)) return fault;
    if (const pugi::xml_node altitude = Child(node, "AltitudeMeters"))
        return TcxValue(altitude, kAnyValue, "elevation", point.elevation);
    return std::nullopt;
}

// An Activity (its laps' Tracks) or a Course (its Tracks): each Track a segment.
std::optional<Fault> ReadTcxTrack(const pugi::xml_node& node, bool course, GpsTrack& track) {
    track.route = course;
    track.name = ElementText(Child(node, course ? "Name" : "Id"));
    std::vector<pugi::xml_node> segments;
    for (const pugi::xml_node child : node.children()) {
        if (LocalName(child) == "Track") segments.push_back(child);
        if (LocalName(child) == "Lap")
            for (const pugi::xml_node lapChild : child.children())
                if (LocalName(lapChild) == "Track") segments.push_back(lapChild);
    }
    std::size_t count = 0;
    for (const pugi::xml_node& segment : segments)
        for (const pugi::xml_node point : segment.children()) count += LocalName(point) == "Trackpoint";
    track.points.reserve(count);
    for (const pugi::xml_node& segment : segments) {
        const std::size_t start = track.points.size();
        for (const pugi::xml_node point : segment.children()) {
            if (LocalName(point) != "Trackpoint") continue;
            GpsPoint read;
            bool placed = false;
            if (auto fault = ReadTcxPoint(point, read, placed)) return fault;
            if (!placed) continue;
            if (track.points.empty()) track.time = ElementText(Child(point, "Time"));
            track.points.push_back(read);
        }
        if (start > 0 && track.points.size() > start) track.segmentStarts.push_back(start);
    }
    return std::nullopt;
}

// Activities and Courses in the file's order, the courses' points as waypoints.
std::optional<Fault> CollectTcx(const pugi::xml_node& root, GpxContent& content) {
    for (const pugi::xml_node group : root.children()) {
        const std::string_view kind = LocalName(group);
        if (kind != "Activities" && kind != "Courses") continue;
        for (const pugi::xml_node node : group.children()) {
            const bool course = LocalName(node) == "Course";
            if (!course && LocalName(node) != "Activity") continue;
            if (auto fault = ReadTcxTrack(node, course, content.tracks.emplace_back())) return fault;
            for (const pugi::xml_node point : node.children()) {
                if (LocalName(point) != "CoursePoint") continue;
                GpsPoint waypoint;
                bool placed = false;
                if (auto fault = ReadTcxPoint(point, waypoint, placed)) return fault;
                if (placed) content.waypoints.push_back(waypoint);
            }
        }
    }
    return std::nullopt;
}

std::optional<Fault> Enough(const GpxContent& content, std::string_view none) {
    std::size_t points = 0;
    for (const GpsTrack& track : content.tracks) points += track.points.size();
    if (points == 0) return Fault{std::string(none)};
    if (points == 1) return Fault{"the track has only one point"};
    return std::nullopt;
}

std::optional<Fault> Collect(const pugi::xml_document& document, GpxContent& content) {
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) == "TrainingCenterDatabase") {
        if (auto fault = CollectTcx(root, content)) return fault;
        return Enough(content, "no trackpoint of the file has a position");
    }
    if (LocalName(root) != "gpx")
        return Fault{"not a GPX or TCX file (its root element is neither gpx nor TrainingCenterDatabase)"};
    std::size_t waypoints = 0;
    for (const pugi::xml_node node : root.children()) waypoints += LocalName(node) == "wpt";
    content.waypoints.reserve(waypoints);
    for (const pugi::xml_node node : root.children()) {
        const std::string_view kind = LocalName(node);
        std::optional<Fault> fault;
        if (kind == "wpt") {
            fault = ReadPoint(node, content.waypoints.emplace_back());
        } else if (kind == "trk" || kind == "rte") {
            fault = ReadTrack(node, kind == "rte", content.tracks.emplace_back());
        }
        if (fault) return fault;
    }
    return Enough(content, "the file holds no track and no route");
}

// text is parsed where it stands, and the parser writes into it. The tree is gone on return,
// and with it a converted copy of the file.
Parsed Parse(char* text, std::size_t size, const std::string& name) {
    XmlMemoryBudget budget(TreeBudget(size));
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer_inplace(text, size, kParseOptions);
    Parsed parsed;
    parsed.encoding = result.encoding;
    if (result.status == pugi::status_out_of_memory) {
        if (!budget.Exceeded()) throw Error("Not enough memory for " + name);
        parsed.fault = Fault{"the file has too many XML elements for its size"};
    } else if (!result) {
        parsed.fault = Fault{std::string("not XML: ") + result.description(), result.offset};
    } else {
        parsed.fault = Collect(document, parsed.content);
    }
    return parsed;
}

// file: the bytes as they stand in the file, for the line of a fault at a place.
Error Failure(const std::string& name, const Fault& fault, std::string_view file, pugi::xml_encoding encoding) {
    std::string message = name + ": ";
    if (fault.offset >= 0) message += "line " + std::to_string(LineAt(file, encoding, fault.offset)) + ": ";
    return Error(message + fault.reason);
}

} // namespace

GpxContent ParseGpx(std::string_view bytes, const std::string& name) {
    if (std::optional<GpxContent> scanned = ScanGpx(bytes, TreeBudget(bytes.size()))) return std::move(*scanned);
    return ParseGpxTree(bytes, name);
}

GpxContent ParseGpxTree(std::string_view bytes, const std::string& name) {
    std::string text(bytes);
    Parsed parsed = Parse(text.data(), text.size(), name);
    if (parsed.fault) throw Failure(name, *parsed.fault, bytes, parsed.encoding);
    return std::move(parsed.content);
}

GpxContent ReadGpx(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestGpxFile)
        throw Error(path + ": the file is larger than " + std::to_string(kLargestGpxFile >> 20) + " MB");
    const std::string limit = std::to_string(kLargestGpxFile >> 20) + " MB";
    {
        // A plain file is read where it lies; any other is left to the tree, and its memory
        // bound, with the mapping gone.
        const MappedFile mapped(path, kLargestGpxFile, limit.c_str());
        if (std::optional<GpxContent> scanned = ScanGpx(mapped.Bytes(), TreeBudget(mapped.Bytes().size())))
            return std::move(*scanned);
    }
    // One read into a buffer of the file's size, parsed where it was read.
    std::string bytes = ReadRegularFile(path, kLargestGpxFile, limit.c_str());
    Parsed parsed = Parse(bytes.data(), bytes.size(), path);
    if (!parsed.fault) return std::move(parsed.content);
    // The parser may have written into the bytes: the line is counted in the file read once
    // more, the tree long gone.
    if (parsed.fault->offset >= 0) {
        parsed.content = {};
        bytes = {};
        try {
            bytes = ReadRegularFile(path, kLargestGpxFile, limit.c_str());
        } catch (const Error&) {
            parsed.fault->offset = -1; // the file went meanwhile: the reason alone
        }
    }
    throw Failure(path, *parsed.fault, bytes, parsed.encoding);
}

} // namespace qex
