#include "cli/helper_program.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "cli/cli_common.h"
#include "io/executable_folder.h"

namespace qex::cli {

int RunInHelper(char** argv) {
    // Only this program's own folder is searched, never PATH or a folder from the environment.
    const std::string folder = ExecutableFolder();
    const char* name = HelperOf(argv[1]);
    std::string helper = folder + name;
    if (::access(helper.c_str(), X_OK) != 0) helper = folder + QEX_HELPERS_FROM_PROGRAM + name;
    argv[0] = helper.data();
    if (::setenv(kCliFolderVariable, folder.c_str(), 1) == 0) ::execv(helper.c_str(), argv);
    PrintMessage("Cannot run " + helper + ": " + std::strerror(errno));
    return 1;
}

} // namespace qex::cli
