/*
 * Reads plain GPX text in a single forward pass, without an XML tree, and fills tracks and
 * waypoints as elements close. Scan runs Prolog, Elements and Epilog in that order over one shared
 * cursor, p_. Elements alternates a tag with the text after it: an opening tag pushes its role on
 * open_ and Begin prepares the shared state, then text and attributes fill it, and Finish stores
 * the result just before the element is popped. Where the input is faulty or outside the plain
 * subset a method returns false, ScanGpx gives no result, and ParseGpx falls back on the tree.
 * What is accepted has to match the tree's reading, so first-or-last rules for repeated elements
 * are mirrored here.
 */
#include "io/gpx_scan.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "io/file_read.h"
#include "io/xml_number.h"
#include "io/xml_text.h"

namespace qex {

namespace {

// Bits, so that one table entry can hold several classes: a letter is both a name's start and a
// name character, a digit only the latter.
enum CharClass : unsigned char { kSpace = 1, kNameStart = 2, kNameChar = 4 };

// Bytes not set here, among them those of 0x80 and above, have class 0. A name holding one
// therefore ends early, and the scan gives up at the next check.
constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\r', '\n'}) classes[c] = kSpace;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = classes[c - 'a' + 'A'] = kNameStart | kNameChar;
    for (int c = '0'; c <= '9'; ++c) classes[c] = kNameChar;
    classes['_'] = classes[':'] = kNameStart | kNameChar;
    classes['-'] = classes['.'] = kNameChar;
    return classes;
}();

// The cast matters where char is signed: a byte such as 0xC3 would otherwise index before the
// table.
bool Is(char c, unsigned char kind) { return (kClasses[static_cast<unsigned char>(c)] & kind) != 0; }

// Element names without a namespace prefix, as the tree reader compares them.
std::string_view LocalName(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == ':') return name.substr(i + 1);
    return name;
}

// text == word, compared where it stands rather than by a call (names are short).
template <std::size_t N>
bool Equals(std::string_view text, const char (&word)[N]) {
    // N counts the literal's terminating zero, hence N - 1. The sizes are compared first, so
    // memcmp does not read past text.
    return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

// For two names known only at run time, an end tag's and that of its open element.
bool Equals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// What an open element is to the reading.
enum class Role : unsigned char { Other, Root, Track, Route, Segment, Waypoint, TrackPoint, Elevation, Name, Time };

// childNode and text follow the parser's embedding of text: in <a>x<b/>y</a>, x stays in a, while
// b and y are nodes of their own. The name is a view into the scanned bytes.
struct Element {
    std::string_view name;
    Role role;
    bool childNode = false; // a child of its own in the tree: an element, or a text after the first
    bool text = false;      // a text kept in the element itself (the tree's first text)
    bool named = false;     // a track's name or a point's elevation read already
};

// Every way out of the plain returns false, and the tree reader decides.
class Scanner {
public:
    // The scanner keeps pointers and views into bytes and copies none of it, so the bytes must
    // outlive it.
    explicit Scanner(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    // On false, content may be partly filled and has to be thrown away. Fewer than two points also
    // gives false, since the tree reader then raises the error with its reason.
    bool Scan(GpxContent& content) {
        content_ = &content;
        if (!Prolog() || !Elements() || !Epilog()) return false;
        std::size_t points = 0;
        for (const GpsTrack& track : content.tracks) points += track.points.size();
        return points >= 2;
    }

    // [bytes] the tree the tree reader would build.
    std::size_t TreeBytes() const { return 64 * nodes_ + 40 * attributes_; }

private:
    // Looks ahead without moving p_; near the end of the bytes a longer word simply does not
    // match.
    bool At(const char* word) const {
        const std::size_t n = std::strlen(word);
        return static_cast<std::size_t>(end_ - p_) >= n && std::memcmp(p_, word, n) == 0;
    }
    void SkipSpace() {
        while (p_ != end_ && Is(*p_, kSpace)) ++p_;
    }
    // p_ past the first "-->" after "<!--", which p_ is at.
    bool Comment() {
        // The search begins after the four characters of the opening, so that the dashes of
        // "<!-->" do not close the comment they open.
        const std::string_view rest(p_ + 4, static_cast<std::size_t>(end_ - p_ - 4));
        const std::size_t close = rest.find("-->");
        if (close == std::string_view::npos || rest.substr(0, close).find('\0') != std::string_view::npos) return false;
        p_ = rest.data() + close + 3;
        return true;
    }

    // An optional BOM and declaration (which must name UTF-8 if it names an encoding, found
    // where the tree reader's guess of the encoding finds it), blanks and comments.
    bool Prolog() {
        if (At("\xEF\xBB\xBF")) p_ += 3;
        // The blank sets the declaration apart from an instruction such as <?xml-stylesheet, which
        // is left in place and refused below.
        if (At("<?xml") && end_ - p_ > 5 && Is(p_[5], kSpace)) {
            const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
            const std::size_t close = rest.find("?>");
            if (close == std::string_view::npos) return false;
            const std::string_view declaration = rest.substr(0, close);
            if (declaration.find('\0') != std::string_view::npos) return false;
            // The first "en" anywhere in the declaration has to begin the encoding field. With
            // version and standalone="yes" alone there is none, and the text is taken as UTF-8.
            const std::size_t en = declaration.find("en");
            if (en != std::string_view::npos && !NamesUtf8(declaration.substr(en))) return false;
            p_ += close + 2;
        }
        for (;;) {
            SkipSpace();
            if (At("<!--")) {
                if (!Comment()) return false;
            } else {
                // Only a '<' with a name's start after it leads on to Elements; a DOCTYPE, an
                // instruction or stray text ends the scan here.
                return p_ != end_ && *p_ == '<' && end_ - p_ > 1 && Is(p_[1], kNameStart);
            }
        }
    }

    static bool NamesUtf8(std::string_view field) {
        constexpr std::string_view kWord = "encoding";
        if (field.substr(0, kWord.size()) != kWord) return false;
        std::size_t i = kWord.size();
        const auto blanks = [&] {
            while (i < field.size() && Is(field[i], kSpace)) ++i;
        };
        blanks();
        if (i == field.size() || field[i++] != '=') return false;
        blanks();
        if (i == field.size() || (field[i] != '"' && field[i] != '\'')) return false;
        const char quote = field[i++];
        // Five characters for the name and one for its closing quote: for "utf-16" the sixth is
        // '6', not the quote, so it fails.
        const std::string_view value = field.substr(i, 6);
        if (value.size() < 6 || value[5] != quote) return false;
        // Or-ing with a blank sets bit 0x20, which turns 'U' (0x55) into 'u' (0x75), so either
        // case is taken.
        return (value[0] | ' ') == 'u' && (value[1] | ' ') == 't' && (value[2] | ' ') == 'f' && value[3] == '-' &&
               value[4] == '8';
    }

    // Blanks and comments may follow the root; a second root or other text gives false.
    bool Epilog() {
        for (;;) {
            SkipSpace();
            if (p_ == end_) return true;
            if (!At("<!--") || !Comment()) return false;
        }
    }

    // The root element and all within it; p_ at its '<'.
    bool Elements() {
        // Each turn takes one tag and the text behind it. The loop returns as soon as open_ is
        // empty, so Text can rely on an open element.
        for (;;) {
            // p_ at '<'
            ++p_;
            if (p_ == end_) return false;
            if (*p_ == '/') {
                if (!EndTag()) return false;
                if (open_.empty()) return true;
            } else if (Is(*p_, kNameStart)) {
                if (!StartTag()) return false;
                if (open_.empty()) return true; // <gpx/>
            } else {
                return false; // a comment, CDATA section, processing instruction or DOCTYPE within
            }
            if (!Text()) return false;
        }
    }

    // The text up to the next '<' within the open element.
    bool Text() {
        if (open_.back().role == Role::Elevation) {
            // Nearly always a plain decimal: read without looking for its end first.
            const char* const after = PlainDecimalAt(p_, end_, point_.elevation);
            // The number counts only when '<' follows at once: 12.5</ele> is done here, while
            // "12.5 " with a blank goes through the loop below and is converted in Finish.
            if (after && *after == '<') {
                open_.back().text = true;
                elevationRead_ = true;
                p_ = after;
                return true;
            }
        }
        const char* const start = p_;
        bool blank = true, cr = false;
        for (; p_ != end_ && *p_ != '<'; ++p_) {
            const char c = *p_;
            if (c == '\0') return false;
            if (!Is(c, kSpace)) blank = false;
            cr |= c == '\r';
        }
        if (p_ == end_) return false;
        if (blank) return true; // the tree keeps no blank text
        Element& element = open_.back();
        // The first text before any child costs the tree no node; a later one does and has to be
        // counted for the memory estimate.
        if (!element.childNode && !element.text)
            element.text = true;
        else
            Node(element);
        if (element.role == Role::Elevation || element.role == Role::Name || element.role == Role::Time) {
            // The tree's parser turns carriage returns into line feeds. That is not done here, so
            // a kept text holding one is left to the tree.
            if (cr) return false;
            text_ = std::string_view(start, static_cast<std::size_t>(p_ - start));
        }
        return true;
    }

    // Once a child is counted, later text in the same parent is a node too.
    void Node(Element& parent) {
        ++nodes_;
        parent.childNode = true;
    }

    // Call it once for each child: it marks the parent's name or elevation as taken, even if that
    // element turns out empty. Children of an Other element are Other as well, so a trkpt inside
    // extensions adds no point.
    Role ChildRole(Element& parent, std::string_view name) const {
        const std::string_view local = LocalName(name);
        switch (parent.role) {
        case Role::Root:
            return Equals(local, "trk")   ? Role::Track
                   : Equals(local, "rte") ? Role::Route
                   : Equals(local, "wpt") ? Role::Waypoint
                                          : Role::Other;
        case Role::Track:
        case Role::Route:
            if (Equals(local, "name") && !parent.named) {
                parent.named = true;
                return Role::Name;
            }
            if (parent.role == Role::Track) return Equals(local, "trkseg") ? Role::Segment : Role::Other;
            return Equals(local, "rtept") ? Role::TrackPoint : Role::Other;
        case Role::Segment: return Equals(local, "trkpt") ? Role::TrackPoint : Role::Other;
        case Role::Waypoint:
        case Role::TrackPoint:
            if (Equals(local, "ele") && !parent.named) {
                parent.named = true;
                return Role::Elevation;
            }
            // There is no mark for time: if a first point has several, the last one stays, as in
            // the tree reader's loop.
            return Equals(local, "time") && firstOfTrack_ ? Role::Time : Role::Other;
        default: return Role::Other;
        }
    }

    // Starts with p_ at the first character of the name and ends past the '>'. A self-closing
    // element is finished and popped here, since no end tag follows.
    bool StartTag() {
        const char* const name = p_;
        while (p_ != end_ && Is(*p_, kNameChar)) ++p_;
        const std::string_view tag(name, static_cast<std::size_t>(p_ - name));
        Role role = Role::Root;
        if (!open_.empty()) {
            // The comparison relies on Elevation, Name and Time being the last values of Role.
            if (open_.back().role >= Role::Elevation) return false; // a text read holds an element
            role = ChildRole(open_.back(), tag);
            Node(open_.back());
        } else if (!Equals(LocalName(tag), "gpx")) {
            return false;
        } else {
            ++nodes_;
        }
        open_.push_back({tag, role});
        // Begin must come before the attributes, because it clears point_, into which they are
        // read.
        if (!Begin(role)) return false;
        bool latitude = false, longitude = false;
        for (;;) {
            if (p_ == end_) return false;
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (*p_ == '/') {
                if (++p_ == end_ || *p_ != '>') return false;
                ++p_;
                if (!Finish()) return false;
                open_.pop_back();
                break;
            }
            // Each attribute needs a blank before it: x="1"y="2" is refused.
            if (!Is(*p_, kSpace)) return false;
            SkipSpace();
            if (p_ == end_ || !Is(*p_, kNameStart)) continue;
            const char* const attribute = p_;
            while (p_ != end_ && Is(*p_, kNameChar)) ++p_;
            const std::string_view key(attribute, static_cast<std::size_t>(p_ - attribute));
            SkipSpace();
            if (p_ == end_ || *p_ != '=') return false;
            ++p_;
            SkipSpace();
            if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
            const char quote = *p_++;
            if ((role == Role::Waypoint || role == Role::TrackPoint) && (Equals(key, "lat") || Equals(key, "lon"))) {
                const bool lat = Equals(key, "lat");
                // The first lat or lon counts; a repeated one is skipped below but still counted
                // as an attribute.
                if (!(lat ? latitude : longitude)) {
                    double& coordinate = lat ? point_.latitude : point_.longitude;
                    // Nearly always a plain decimal: read without looking for its end first.
                    const char* const after = PlainDecimalAt(p_, end_, coordinate);
                    if (after && *after == quote) {
                        // The limit itself is allowed: a latitude of 90 passes, 90.1 goes to the
                        // tree reader, which names the fault.
                        if (std::abs(coordinate) > (lat ? 90 : 180)) return false;
                        (lat ? latitude : longitude) = true;
                        ++attributes_;
                        p_ = after + 1;
                        if (p_ != end_ && !Is(*p_, kSpace) && *p_ != '/' && *p_ != '>') return false;
                        continue;
                    }
                }
            }
            // Only the opening kind of quote ends the value, so the other kind may stand inside
            // it.
            const char* const close =
                static_cast<const char*>(std::memchr(p_, quote, static_cast<std::size_t>(end_ - p_)));
            if (!close) return false;
            const std::string_view value(p_, static_cast<std::size_t>(close - p_));
            p_ = close + 1;
            if (p_ != end_ && !Is(*p_, kSpace) && *p_ != '/' && *p_ != '>') return false;
            ++attributes_;
            if (role == Role::Waypoint || role == Role::TrackPoint) {
                if (Equals(key, "lat") && !latitude) {
                    latitude = true;
                    if (!Coordinate(value, 90, point_.latitude)) return false;
                    continue;
                }
                if (Equals(key, "lon") && !longitude) {
                    longitude = true;
                    if (!Coordinate(value, 180, point_.longitude)) return false;
                    continue;
                }
            }
            if (value.find('\0') != std::string_view::npos) return false;
        }
        // A point needs both coordinates. A self-closing point without them has already been
        // stored by Finish, but false discards the whole content.
        return role != Role::Waypoint && role != Role::TrackPoint ? true : latitude && longitude;
    }

    // A value with a reference is not decoded here but left to the tree reader.
    static bool Coordinate(std::string_view value, double limit, double& coordinate) {
        return value.find('&') == std::string_view::npos && XmlNumber(value, coordinate) &&
               std::abs(coordinate) <= limit;
    }

    // The element just opened.
    bool Begin(Role role) {
        switch (role) {
        case Role::Track:
        case Role::Route:
            // The vector may move its tracks as it grows, so the pointer is taken anew for each
            // track. Tracks do not nest, so it stays valid until its own track closes.
            track_ = &content_->tracks.emplace_back();
            track_->route = role == Role::Route;
            break;
        case Role::Segment: segmentStart_ = track_->points.size(); break;
        case Role::Waypoint:
        case Role::TrackPoint:
            // Brings back the NaN elevation, so a point without ele does not inherit that of the
            // one before.
            point_ = {};
            firstOfTrack_ = role == Role::TrackPoint && track_->points.empty();
            // Room for the points the rest of the file would hold at the size receivers write
            // them (64 bytes and more): a track that long is not copied as it grows.
            if (firstOfTrack_ && track_->points.capacity() == 0) {
                // With 64 MB left, for example, this is room for a million points, 24 MB at 24
                // bytes each.
                track_->points.reserve(static_cast<std::size_t>(end_ - p_) / 64);
                AdviseLargePages(track_->points.data(), track_->points.capacity() * sizeof(GpsPoint));
            }
            break;
        case Role::Elevation:
        case Role::Name:
        case Role::Time:
            // Without this, an empty <name/> would take over the text last read.
            text_ = {};
            elevationRead_ = false;
            break;
        default: break;
        }
        return true;
    }

    // The element about to close.
    bool Finish() {
        // The element is still on the stack here; the caller pops it afterwards.
        const Role role = open_.back().role;
        switch (role) {
        case Role::Segment:
            // Segments of 3, 0 and 2 points start at 0, 3 and 3. Only the last is recorded, once,
            // as 3: the first is implied and the empty one leaves no mark.
            if (segmentStart_ > 0 && track_->points.size() > segmentStart_)
                track_->segmentStarts.push_back(segmentStart_);
            break;
        case Role::Waypoint: content_->waypoints.push_back(point_); break;
        // Stored on closing, as the elevation arrives in a child element after the coordinates.
        case Role::TrackPoint: track_->points.push_back(point_); break;
        case Role::Elevation:
            if (elevationRead_) return true;
            if (text_.find('&') == std::string_view::npos) return XmlNumber(text_, point_.elevation);
            return XmlNumber(DecodedXml(text_), point_.elevation);
        case Role::Name: track_->name = DecodedXml(text_); break;
        case Role::Time: track_->time = DecodedXml(text_); break;
        default: break;
        }
        return true;
    }

    // p_ after "<".
    bool EndTag() {
        ++p_;
        const char* const name = p_;
        while (p_ != end_ && Is(*p_, kNameChar)) ++p_;
        // The whole name is compared, prefix included: <gpx:ele> is not closed by </ele>.
        if (open_.empty() || !Equals(std::string_view(name, static_cast<std::size_t>(p_ - name)), open_.back().name))
            return false;
        SkipSpace();
        if (p_ == end_ || *p_ != '>') return false;
        ++p_;
        // Finish reads open_.back(), so it has to run before the pop.
        if (!Finish()) return false;
        open_.pop_back();
        return true;
    }

    const char* p_;
    const char* const end_;
    GpxContent* content_ = nullptr;
    std::vector<Element> open_;
    GpsTrack* track_ = nullptr;
    std::size_t segmentStart_ = 0;
    // Shared by waypoints and track points, which do not nest.
    GpsPoint point_;
    bool firstOfTrack_ = false;
    // The text last kept, a view into the scanned bytes with its references not yet decoded.
    std::string_view text_;
    bool elevationRead_ = false; // the elevation's text read as a plain decimal
    std::size_t nodes_ = 0, attributes_ = 0;
};

} // namespace

// 100,000 points with an elevation make about 200,000 nodes and 200,000 attributes, 20.8 MB by
// TreeBytes and some 21.1 MB with the allowance for pages.
std::optional<GpxContent> ScanGpx(std::string_view bytes, std::size_t treeBudget) {
    Scanner scanner(bytes);
    GpxContent content;
    if (!scanner.Scan(content)) return std::nullopt;
    // The tree's nodes come in pages of 32 KiB, a few bytes of each for the page itself.
    const double tree = static_cast<double>(scanner.TreeBytes()) * 1.01 + (64 << 10);
    // Well before the budget is reached the file is left to the tree reader, whose real memory use
    // then decides whether it is refused.
    if (tree > 0.9 * static_cast<double>(treeBudget)) return std::nullopt;
    return content;
}

} // namespace qex
