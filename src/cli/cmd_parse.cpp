#include <cstdio>
#include <string>

#include "cli/cli_common.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "model/profile_totals.h"

namespace qex::cli {

int RunParse(Args& args) {
    const std::string file = args.Positional();
    args.Done();
    ProfileState state;
    ParseProfile(state, ReadStage(file));
    try {
        ComputeTotals(state);
    } catch (const Error&) {
        // as in a redraw, totals that cannot be formed stay as they were
    }

    auto quoted = [](Extended v) { return "\"" + FloatToStr(v) + "\""; };
    std::string json = "{\"start_altitude\":" + quoted(state.StartAltitude) + ",\n \"sections\":[";
    const int n = SectionCount(state);
    for (int i = 0; i < n; ++i) {
        const SectionRecord& s = state.SectionTable[i];
        json += (i ? "," : "") + std::string("{\"length\":") + quoted(s.Length) + ",\"slope\":" + quoted(s.Slope) +
                ",\"line\":" + std::to_string(Round(s.LineIndex)) + "}";
    }
    json += "],\n \"checkpoints\":[";
    for (int i = 0; i < kCheckpointEntries && state.CheckpointSection[i] != 0; ++i)
        json += (i ? "," : "") + std::to_string(Round(state.CheckpointSection[i]));
    json += "],\n \"route\":[";
    for (int i = 0; i < kCheckpointEntries && state.CheckpointRouteLength[i] != 0; ++i)
        json += (i ? "," : "") + quoted(state.CheckpointRouteLength[i]);
    json += "],\n \"end_altitude\":" + quoted(state.EndAltitude) + ",\n \"total_distance\":" +
            quoted(state.TotalDistance) + "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}

} // namespace qex::cli
