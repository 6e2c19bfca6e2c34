// The help texts of qex-profiler-cli: --help, help COMMAND, COMMAND --help; the man page is
// made from the same output.
#pragma once

#include <string>
#include <string_view>

namespace qex::cli {

// What one command does, its arguments and options, lines indented by 8 blanks; empty when the
// command has no text of its own.
std::string_view CommandDescription(std::string_view name);

// The text after the command list of --help: common options, exit status, files.
std::string_view ProgramHelpTail();

} // namespace qex::cli
