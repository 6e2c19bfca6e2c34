// The command line of qex-profiler-cli: the command table, help, version and usage lines, and
// the run of one command with its exit status. The program and its picture helper share it, so
// both answer alike.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli_common.h"

namespace qex::cli {

using CommandRun = int (*)(Args&);

struct Program {
    // The entry point of a command that this program runs itself; nullptr for the others.
    CommandRun (*runOf)(std::string_view command);
    // Where a command without an entry point goes: runs the whole command line in another
    // program and returns only when that fails (with the exit status); nullptr: such a command
    // is unknown here.
    int (*handOver)(char** argv);
    // The folder whose Languages.ini --language reads; empty: this program's own.
    std::string languageFolder;
};

int RunCommandLine(int argc, char** argv, const Program& program);

} // namespace qex::cli
