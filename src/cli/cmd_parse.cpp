#include <cstdio>
#include <string>

#include "cli/cli_common.h"
#include "model/number_text.h"
#include "model/profile_parser.h"

namespace qex::cli {
namespace {

// Floats as JSON strings holding their FloatToStr text, so no JSON reader rounds them.
void AppendQuoted(std::string& json, Extended v) {
    json += '"';
    AppendFloatText(json, v);
    json += '"';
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

int RunParse(Args& args) {
    const std::string file = args.Positional();
    args.Done();
    Profile profile;
    ParseProfile(profile, ViewStage(file).Text());

    std::string json = "{\"start_altitude\":";
    AppendQuoted(json, profile.StartAltitude);
    json += ",\n \"sections\":[";
    const int n = profile.Cumulative.Count;
    for (int i = 0; i < n; ++i) {
        const SectionRecord& s = profile.SectionTable[i];
        json += i ? ",{\"length\":" : "{\"length\":";
        AppendQuoted(json, s.Length);
        json += ",\"slope\":";
        AppendQuoted(json, s.Slope);
        json += ",\"line\":";
        json += std::to_string(Round(s.LineIndex));
        json += '}';
    }
    json += "],\n \"checkpoints\":";
    AppendList(json, profile.CheckpointSection, [&](Extended v) { json += std::to_string(Round(v)); });
    json += ",\n \"route\":";
    AppendList(json, profile.CheckpointRouteLength, [&](Extended v) { AppendQuoted(json, v); });
    json += ",\n \"end_altitude\":";
    AppendQuoted(json, profile.Cumulative.EndAltitude); // 0 when the sums fault
    json += ",\n \"total_distance\":";
    AppendQuoted(json, profile.Cumulative.TotalDistance);
    json += "}\n";
    PrintOutput(json);
    return 0;
}

} // namespace qex::cli
