/*
 * Compares a single argument with the version and help options, writes the matching text to
 * standard output and tells the caller whether it did.
 */
#include "app/program_help.h"

#include <cstdio>
#include <string_view>

#include "model/version.h"

namespace qex {

bool AnswerInfoOption(int argc, char** argv) {
    // argv[0] is the program, so 2 means exactly one argument. With a stage name beside it, --help
    // gets no answer here.
    if (argc != 2) return false;
    const std::string_view arg = argv[1];
    if (arg == "--version") {
        std::printf("qex-profiler %s\n", kVersion);
        return true;
    }
    // A stage file name ends here: false, with nothing printed.
    if (arg != "--help" && arg != "-h") return false;
    // fputs takes the text as it stands, so a percent sign in it would need no doubling, and it
    // adds no line end.
    std::fputs("Usage: qex-profiler [STAGE.xml]\n"
               "Edit the elevation profile of a cycling stage: the stage file as text beside a\n"
               "filled altitude chart over a kilometre and metre grid.\n"
               "\n"
               "STAGE.xml is loaded when it names an existing file whose name ends in exactly\n"
               "\".xml\"; otherwise the stage of the last session is loaded, if it still exists.\n"
               "\n"
               "Options:\n"
               "  -h, --help\n"
               "        This help.\n"
               "  --version\n"
               "        The program's name and version.\n"
               "\n"
               "The user interface speaks German unless Languages.ini, beside the program or in\n"
               "the installed data folder, offers the language chosen in the window.\n"
               "qex-profiler-cli runs the same code without a window.\n",
               stdout);
    return true;
}

} // namespace qex
