// qex-profiler --help and --version: answered on standard output before any window exists,
// so they work without a display (the man page is made from them).
#pragma once

namespace qex {

// Prints the help or the version when the first argument asks for it and returns true;
// otherwise prints nothing and returns false.
bool AnswerInfoOption(int argc, char** argv);

} // namespace qex
