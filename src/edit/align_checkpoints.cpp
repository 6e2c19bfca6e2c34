#include "edit/align_checkpoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/route_map.h"
#include "edit/text_pane.h"
#include "model/profile_parser.h"
#include "model/profile_scan.h"

namespace qex {
namespace {

// The document's lines: each begins at the start or after a CR (and its LF), as line numbers count.
struct Lines {
    explicit Lines(std::string_view text) : text(text) {
        starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r') continue;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            starts.push_back(i + 1);
        }
    }
    std::size_t Count() const { return starts.size(); }
    // Line j with its line break.
    std::string_view Whole(std::size_t j) const {
        const std::size_t end = j + 1 < starts.size() ? starts[j + 1] : text.size();
        return text.substr(starts[j], end - starts[j]);
    }
    // Line j without its line break.
    std::string_view Content(std::size_t j) const {
        std::string_view line = Whole(j);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        return line;
    }

    std::string_view text;
    std::vector<std::size_t> starts;
};

bool Blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// A tag of the profile text: the bytes from its "<" to its ">" and the line they stand on.
struct Tag {
    std::size_t open = 0, end = 0; // [open, end) in the document
    long line = 0;
    int sectionsBefore = 0; // section tags in front of it
};

// The tag of a piece: the last "<" in front of its ">".
Tag TagOf(std::string_view t, const ProfilePiece& piece, int sectionsBefore) {
    const std::size_t open = t.rfind('<', piece.end - 1);
    const std::size_t from = open == std::string_view::npos || open < piece.begin ? piece.begin : open;
    return {from, piece.end, piece.line, sectionsBefore};
}

// Whether the tag has its line to itself, blanks aside.
bool AloneOnLine(const Lines& lines, const Tag& tag) {
    const std::size_t j = static_cast<std::size_t>(tag.line);
    const std::size_t start = lines.starts[j];
    if (tag.open < start) return false; // the tag runs over more than one line
    const std::string_view content = lines.Content(j);
    return Blank(content.substr(0, tag.open - start)) && Blank(content.substr(tag.end - start));
}

std::string Indentation(std::string_view line) { return std::string(line.substr(0, line.find_first_not_of(" \t"))); }

// Section index in front of which a tag goes for a place p [km]: the nearest section start among
// sections 1 to n - 1 (the earlier on a tie), at least one behind the tag before.
int TargetSection(const CumulativeTable& table, double p, int previous) {
    const int n = table.Count;
    int best = 1;
    double bestGap = std::numeric_limits<double>::infinity();
    for (int i = 1; i < n; ++i) {
        const double gap =
            std::fabs(static_cast<double>(table.Sections[static_cast<std::size_t>(i)].StartDistance) - p);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    return std::min(std::max(best, previous + 1), n);
}

std::string Fault(const MessageTable& messages, AlignFault which) {
    return MessagePart(messages[MsgAlignFaults], static_cast<std::size_t>(which));
}

} // namespace

CheckpointAlignment AlignCheckpoints(std::string_view document, const MessageTable& messages, bool addMissing) {
    CheckpointAlignment result;
    const auto refuse = [&](std::string message) {
        result.edit = EditResult::Message(std::move(message));
        return result;
    };
    const analysis::RouteMap route = analysis::ReadRouteMap(document);
    if (!route.Drawable()) return refuse(analysis::RouteFaultMessage(route, messages));
    Profile profile;
    const ParseReport report = ParseProfile(profile, document);
    if (report.stop) {
        return refuse(
            WithValues(messages[MsgParseStopped], {std::to_string(report.stop->line + 1), report.stop->value}));
    }
    const CumulativeTable& table = profile.Cumulative;
    if (table.Count == 0 || !table.TotalsFormed || !(table.TotalDistance > 0)) {
        return refuse(Fault(messages, AlignFault::NoSections));
    }
    if (route.markers.empty()) return refuse(Fault(messages, AlignFault::NoMarkers));

    // The tags as the parse reads them; a route block inside the profile text keeps its markers.
    const std::string_view t = document.substr(0, ProfileTextEnd(document));
    const RouteBlockSpan block = FindRouteBlock(document);
    std::vector<Tag> tags, sections;
    PieceScanner scanner(t, 0);
    for (ProfilePiece piece; scanner.Next(piece);) {
        const bool inRoute = block.size > 0 && piece.begin >= block.begin && piece.end <= block.begin + block.size;
        if (piece.checkpoint && !inRoute) tags.push_back(TagOf(t, piece, static_cast<int>(sections.size())));
        if (piece.section) sections.push_back(TagOf(t, piece, static_cast<int>(sections.size())));
    }
    const Lines lines(document);
    const double total = static_cast<double>(table.TotalDistance);
    const int markers = static_cast<int>(route.markers.size()), tagCount = static_cast<int>(tags.size());
    const int placed = addMissing ? markers : std::min(markers, tagCount);

    struct Insert {
        std::size_t before; // line number
        std::string line;   // without its line break
    };
    std::vector<Insert> inserts;
    std::vector<bool> removed(lines.Count(), false);
    int previous = 0;
    for (int k = 0; k < placed; ++k) {
        const double p = route.MarkerAlong(static_cast<std::size_t>(k)) / route.Length() * total;
        const int target = TargetSection(table, p, previous);
        previous = target;
        // In front of section `target`, or behind the last section read.
        const Tag& anchor = sections[static_cast<std::size_t>(std::min(target, table.Count - 1))];
        if (!AloneOnLine(lines, anchor))
            return refuse(WithValues(Fault(messages, AlignFault::SharedLine), {std::to_string(anchor.line + 1)}));
        const std::size_t before = static_cast<std::size_t>(anchor.line) + (target == table.Count ? 1 : 0);
        if (k < tagCount) {
            const Tag& tag = tags[static_cast<std::size_t>(k)];
            if (!AloneOnLine(lines, tag))
                return refuse(WithValues(Fault(messages, AlignFault::SharedLine), {std::to_string(tag.line + 1)}));
            if (tag.sectionsBefore == target) continue;
            removed[static_cast<std::size_t>(tag.line)] = true;
            inserts.push_back({before, std::string(lines.Content(static_cast<std::size_t>(tag.line)))});
        } else {
            inserts.push_back(
                {before, tagCount > 0
                             ? std::string(lines.Content(static_cast<std::size_t>(tags[0].line)))
                             : Indentation(lines.Content(static_cast<std::size_t>(anchor.line))) + "<checkpoint />"});
        }
    }

    std::string out;
    out.reserve(document.size() + inserts.size() * 32);
    std::size_t next = 0; // inserts go in marker order, which is line order
    const auto insertUpTo = [&](std::size_t line) {
        for (; next < inserts.size() && inserts[next].before <= line; ++next) {
            if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
            out.append(inserts[next].line).append("\r\n");
        }
    };
    for (std::size_t j = 0; j < lines.Count(); ++j) {
        insertUpTo(j);
        if (!removed[j]) out.append(lines.Whole(j));
    }
    insertUpTo(lines.Count());

    result.tags = tagCount;
    result.markers = markers;
    if (tagCount != markers) {
        const AlignCount which = tagCount > markers ? AlignCount::ExtraTagsStay
                                 : addMissing       ? AlignCount::MissingAdded
                                                    : AlignCount::MissingTags;
        result.notice = WithValues(
            MessagePart(messages[MsgAlignCounts], static_cast<std::size_t>(which)),
            {std::to_string(tagCount), std::to_string(markers), std::to_string(std::abs(markers - tagCount))});
    }
    result.edit = SetText(document, std::move(out));
    return result;
}

} // namespace qex
