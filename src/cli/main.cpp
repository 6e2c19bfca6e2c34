// qex-profiler-cli: the editor's model, chart and editing code without a window.
#include <string_view>

#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "cli/helper_program.h"

namespace {

using qex::cli::CommandRun;

// The commands run here; render, render-map, trace and import-gpx run in the helpers.
CommandRun RunOf(std::string_view command) {
    static constexpr struct {
        std::string_view name;
        CommandRun run;
    } kRuns[] = {
        {"parse", qex::cli::RunParse},
        {"stats", qex::cli::RunStats},
        {"insert-point", qex::cli::RunInsertPoint},
        {"new-point", qex::cli::RunNewPoint},
        {"shift", qex::cli::RunShift},
        {"scale", qex::cli::RunScale},
        {"randomize", qex::cli::RunRandomize},
        {"align-checkpoints", qex::cli::RunAlignCheckpoints},
    };
    for (const auto& r : kRuns)
        if (r.name == command) return r.run;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) { return qex::cli::RunCommandLine(argc, argv, {RunOf, qex::cli::RunInHelper, {}}); }
