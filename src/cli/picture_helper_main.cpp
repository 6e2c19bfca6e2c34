// qex-profiler-cli-picture: the commands of qex-profiler-cli that load Qt's GUI library
// (render, render-map, trace), run by qex-profiler-cli in its own place.
#include <string_view>

#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "cli/helper_program.h"

namespace {

qex::cli::CommandRun RunOf(std::string_view command) {
    if (command == "render") return qex::cli::RunRender;
    if (command == "trace") return qex::cli::RunTrace;
    if (command == "render-map") return qex::cli::RunRenderMap;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    return qex::cli::RunCommandLine(argc, argv, {RunOf, nullptr, qex::cli::StartingProgramFolder()});
}
