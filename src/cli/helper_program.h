// The commands that need a large library run in a helper program, which qex-profiler-cli starts
// in its own place, so that every other command starts without loading that library: render,
// render-map and trace (Qt's GUI library) in qex-profiler-cli-picture, import-gpx (the XML
// reader and the geodesics) in qex-profiler-cli-gps.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace qex::cli {

inline constexpr const char* kPictureHelperName = "qex-profiler-cli-picture";
inline constexpr const char* kGpsHelperName = "qex-profiler-cli-gps";

// The helper that runs command.
constexpr const char* HelperOf(std::string_view command) {
    return command == "import-gpx" ? kGpsHelperName : kPictureHelperName;
}

// How a helper learns the folder of the qex-profiler-cli that started it: --language reads the
// Languages.ini beside that program, as the other commands do.
inline constexpr const char* kCliFolderVariable = "QEX_PROFILER_CLI_FOLDER";

// In a helper: that folder, empty when the helper was started otherwise.
inline std::string StartingProgramFolder() {
    const char* folder = std::getenv(kCliFolderVariable);
    return folder ? folder : "";
}

// Replaces this process with the helper of the command argv[1], running the same command line:
// the helper beside this program (a build or a portable copy), else the installed one. Returns
// only when the helper cannot be started: exit status 1, "Cannot run <path>: <reason>" on
// standard error.
int RunInHelper(char** argv);

} // namespace qex::cli
