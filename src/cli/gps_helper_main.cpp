// qex-profiler-cli-gps: the command of qex-profiler-cli that loads the XML reader and the
// geodesics (import-gpx), run by qex-profiler-cli in its own place.
#include <string_view>

#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "cli/helper_program.h"

namespace {

qex::cli::CommandRun RunOf(std::string_view command) {
    return command == "import-gpx" ? qex::cli::RunImportGpx : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    return qex::cli::RunCommandLine(argc, argv, {RunOf, nullptr, qex::cli::StartingProgramFolder()});
}
