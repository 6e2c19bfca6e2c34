#include "cli/picture_helper.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "cli/cli_common.h"
#include "io/executable_folder.h"

namespace qex::cli {

int RunInPictureHelper(char** argv) {
    // Only this program's own folder is searched, never PATH or a folder from the environment.
    const std::string folder = ExecutableFolder();
    std::string helper = folder + kPictureHelperName;
    if (::access(helper.c_str(), X_OK) != 0) helper = folder + QEX_PICTURE_HELPER_FROM_PROGRAM + kPictureHelperName;
    argv[0] = helper.data();
    if (::setenv(kCliFolderVariable, folder.c_str(), 1) == 0) ::execv(helper.c_str(), argv);
    PrintMessage("Cannot run " + helper + ": " + std::strerror(errno));
    return 1;
}

} // namespace qex::cli
