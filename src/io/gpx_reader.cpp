#include "io/gpx_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "io/file_read.h"
#include "model/extended.h"

namespace qex {

namespace {

// Element names without a namespace prefix ("gpx:trkpt" is a trkpt too).
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

class Reader {
public:
    Reader(const std::string& name, const char* text) : name_(name), text_(text) {}

    [[noreturn]] void Fail(std::string_view reason, std::ptrdiff_t offset = -1) const {
        std::string message = name_ + ": ";
        if (offset >= 0) message += "line " + std::to_string(LineAt(offset)) + ": ";
        throw Error(message.append(reason));
    }

    long LineAt(std::ptrdiff_t offset) const { return 1 + static_cast<long>(std::count(text_, text_ + offset, '\n')); }

    // XML number text, blanks around allowed; nothing else, and only finite values.
    bool Number(std::string_view text, double& value) const {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
    }

    GpsPoint Point(const pugi::xml_node& node) const {
        GpsPoint point;
        const auto coordinate = [&](const char* attribute, double limit, const char* what) {
            const pugi::xml_attribute a = node.attribute(attribute);
            double value = 0;
            if (!a) Fail(std::string("the point has no ") + attribute, node.offset_debug());
            if (!Number(a.value(), value))
                Fail(std::string(what) + " '" + a.value() + "' is not a number", node.offset_debug());
            if (std::abs(value) > limit)
                Fail(std::string(what) + " " + a.value() + " is out of range", node.offset_debug());
            return value;
        };
        point.latitude = coordinate("lat", 90, "latitude");
        point.longitude = coordinate("lon", 180, "longitude");
        for (const pugi::xml_node child : node.children()) {
            if (LocalName(child) != "ele") continue;
            if (!Number(child.child_value(), point.elevation))
                Fail(std::string("elevation '") + child.child_value() + "' is not a number", child.offset_debug());
            break;
        }
        return point;
    }

private:
    const std::string& name_;
    const char* text_;
};

} // namespace

namespace {

// An element's text is kept in the element itself rather than in a node of its own: a million
// points then parse several times faster. child_value() reads it either way.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

// text: the file as it stands, for the line numbers of messages.
GpxContent Read(const pugi::xml_document& document, const pugi::xml_parse_result& parsed, const char* text,
                const std::string& name) {
    const Reader reader(name, text);
    if (!parsed) reader.Fail(std::string("not XML: ") + parsed.description(), parsed.offset);
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) != "gpx") reader.Fail("not a GPX file (its root element is not gpx)");

    GpxContent content;
    pugi::xml_node firstRoute;
    for (const pugi::xml_node node : root.children()) {
        const std::string_view kind = LocalName(node);
        if (kind == "wpt") {
            content.waypoints.push_back(reader.Point(node));
        } else if (kind == "rte" && !firstRoute) {
            firstRoute = node;
        } else if (kind == "trk") {
            for (const pugi::xml_node segment : node.children()) {
                if (LocalName(segment) != "trkseg") continue;
                for (const pugi::xml_node point : segment.children())
                    if (LocalName(point) == "trkpt") content.track.push_back(reader.Point(point));
            }
        }
    }
    if (content.track.empty() && firstRoute)
        for (const pugi::xml_node point : firstRoute.children())
            if (LocalName(point) == "rtept") content.track.push_back(reader.Point(point));
    if (content.track.empty()) reader.Fail("the file holds no track and no route");
    if (content.track.size() < 2) reader.Fail("the track has only one point");
    return content;
}

} // namespace

GpxContent ParseGpx(std::string_view bytes, const std::string& name) {
    // Parsed from a copy, so that offsets count lines in the text as it stands in the file.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), kParseOptions);
    return Read(document, parsed, bytes.data(), name);
}

GpxContent ReadGpx(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestGpxFile)
        throw Error(path + ": the file is larger than " + std::to_string(kLargestGpxFile >> 20) + " MB");
    // One read into a buffer of the file's size: a track of a million points is some 70 MB.
    const std::string limit = std::to_string(kLargestGpxFile >> 20) + " MB";
    std::string bytes = ReadRegularFile(path, kLargestGpxFile, limit.c_str());
    // A large track is parsed where it was read, without a copy. The parser writes into the
    // buffer, so a file at fault is parsed once more from its text for the message's line.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions);
    try {
        return Read(document, parsed, bytes.data(), path);
    } catch (const Error&) {
        return ParseGpx(ReadRegularFile(path, kLargestGpxFile, limit.c_str()), path);
    }
}

} // namespace qex
