// render and trace draw or read pictures with Qt's GUI library. They run in the helper program
// qex-profiler-cli-picture, which qex-profiler-cli starts in its own place, so that the other
// commands start without loading Qt.
#pragma once

namespace qex::cli {

inline constexpr const char* kPictureHelperName = "qex-profiler-cli-picture";

// How the helper learns the folder of the qex-profiler-cli that started it: --language reads
// the Languages.ini beside that program, as the other commands do.
inline constexpr const char* kCliFolderVariable = "QEX_PROFILER_CLI_FOLDER";

// Replaces this process with the helper running the same command line: the helper beside this
// program (a build or a portable copy), else the installed one. Returns only when the helper
// cannot be started: exit status 1, "Cannot run <path>: <reason>" on standard error.
int RunInPictureHelper(char** argv);

} // namespace qex::cli
