#include "cli/parse_json.h"

#include <charconv>

#include "model/number_text.h"

namespace qex::cli {
namespace {

void AppendQuoted(std::string& json, Extended v) {
    json += '"';
    AppendFloatText(json, v);
    json += '"';
}

void AppendInteger(std::string& json, Extended v) {
    char digits[24];
    json.append(digits, std::to_chars(digits, digits + sizeof digits, Round(v)).ptr);
}

// Entries from 0 up to the first 0, as the readers of the table see them.
template <typename Table, typename AppendEntry>
void AppendList(std::string& json, const Table& table, AppendEntry appendEntry) {
    json += '[';
    for (std::size_t i = 0; i < table.size() && table[i] != 0; ++i) {
        if (i) json += ',';
        appendEntry(table[i]);
    }
    json += ']';
}

} // namespace

std::string ParseJson(const Profile& profile) {
    const int n = profile.Cumulative.Count;
    std::string json;
    // Room for a section of long numbers and for every list entry: the text is not copied as it grows.
    json.reserve(256 + 80 * static_cast<std::size_t>(n) + 32 * 2 * profile.CheckpointSection.size());
    json += "{\"start_altitude\":";
    AppendQuoted(json, profile.StartAltitude);
    json += ",\n \"sections\":[";
    for (int i = 0; i < n; ++i) {
        const SectionRecord& s = profile.SectionTable[i];
        json += i ? ",{\"length\":" : "{\"length\":";
        AppendQuoted(json, s.Length);
        json += ",\"slope\":";
        AppendQuoted(json, s.Slope);
        json += ",\"line\":";
        AppendInteger(json, s.LineIndex);
        json += '}';
    }
    json += "],\n \"checkpoints\":";
    AppendList(json, profile.CheckpointSection, [&](Extended v) { AppendInteger(json, v); });
    json += ",\n \"route\":";
    AppendList(json, profile.CheckpointRouteLength, [&](Extended v) { AppendQuoted(json, v); });
    json += ",\n \"end_altitude\":";
    AppendQuoted(json, profile.Cumulative.EndAltitude); // 0 when the sums fault
    json += ",\n \"total_distance\":";
    AppendQuoted(json, profile.Cumulative.TotalDistance);
    json += "}\n";
    return json;
}

} // namespace qex::cli
