// The folder of the running executable, which the language and settings files are looked for in.
#pragma once

#include <string>

namespace qex {

// The folder of the running executable (as the kernel names it, links resolved), with a
// trailing separator.
std::string ExecutableFolder();

} // namespace qex
