// qex-profiler-cli: the editor's model, chart and editing code without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "model/extended.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(qex::cli::Args&);
};

const Command kCommands[] = {
    {"parse", "qex-profiler-cli parse FILE", qex::cli::RunParse},
    {"render",
     "qex-profiler-cli render FILE -o OUT.png|OUT.svg [--size WxH] [--no-checkpoints] [--slope-colours] [--cursor X] "
     "[--overlay BMP] "
     "[--cut-x N] [--cut-y N] [--stretch-x F] [--stretch-y F] [--y-offset N]",
     qex::cli::RunRender},
    {"stats", "qex-profiler-cli stats FILE", qex::cli::RunStats},
    {"insert-point", "qex-profiler-cli insert-point FILE X Y [--chart-height H]", qex::cli::RunInsertPoint},
    {"new-point", "qex-profiler-cli new-point FILE (--distance D --height A | --height A --slope S)",
     qex::cli::RunNewPoint},
    {"shift", "qex-profiler-cli shift FILE VX VY", qex::cli::RunShift},
    {"scale", "qex-profiler-cli scale FILE F", qex::cli::RunScale},
    {"randomize",
     "qex-profiler-cli randomize FILE --select START:LENGTH --pieces N --amplitude M [--seed S | --draws R1,R2,...]",
     qex::cli::RunRandomize},
    {"import-gpx",
     "qex-profiler-cli import-gpx (FILE.xml | -new) TRACK.gpx [--tolerance M] [--smooth M] [--waypoint-checkpoints] "
     "[-o OUT | --in-place]",
     qex::cli::RunImportGpx},
    {"trace",
     "qex-profiler-cli trace FILE.xml PICTURE [--cut-x N] [--cut-y N] [--stretch-x F] [--stretch-y F] [--y-offset N] "
     "[--chart-height H] [--colour #RRGGBB] [--tolerance M] [--replace] [-o OUT | --in-place]",
     qex::cli::RunTrace},
};

void PrintUsage() {
    std::fputs("usage:\n", stderr);
    for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
    std::fputs("every command but parse and stats also takes --language N (a section of Languages.ini beside the program)\n",
               stderr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    const std::string name = argv[1];
    for (const Command& c : kCommands) {
        if (name != c.name) continue;
        qex::cli::Args args(std::vector<std::string>(argv + 2, argv + argc), c.usage);
        try {
            return c.run(args);
        } catch (const qex::cli::UsageError& e) {
            std::fprintf(stderr, "usage: %s\n", e.what());
            return 2;
        } catch (const qex::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    PrintUsage();
    return 2;
}
