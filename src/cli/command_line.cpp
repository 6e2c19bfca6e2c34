/*
 * Runs one command line from start to exit status. RunCommandLine prepares the standard streams
 * and the removal of temporary files, lets RunCommand answer help and version or find the command
 * in the table, and checks standard output last. A known command either runs here through the
 * program's runOf or goes to its handOver. Status 0 means success, 1 a reported failure and 2 a
 * wrong command line.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "cli/cli_help.h"
#include "io/atomic_file.h"
#include "model/extended.h"
#include "model/version.h"

namespace qex::cli {
namespace {

// The usage text starts with the program's name, which PrintHelp strips and the other printers
// keep, so a new entry has to start the same way.
struct Command {
    const char* name;
    const char* usage;
};

// The one list of known commands: a name that is missing here is refused even if runOf would give
// an entry point for it, because RunCommand looks here first.
const Command kCommands[] = {
    {"parse", "qex-profiler-cli parse FILE"},
    {"render",
     "qex-profiler-cli render FILE -o OUT.png|OUT.svg [--size WxH] [--no-checkpoints] [--slope-colours] [--fit] "
     "[--cursor X] "
     "[--overlay BMP "
     "[--cut-x N] [--cut-y N] [--stretch-x F] [--stretch-y F] [--y-offset N] | "
     "--x-ref PX:KM --x-ref PX:KM --y-ref PY:M --y-ref PY:M | --auto-calibrate]"},
    {"stats", "qex-profiler-cli stats FILE"},
    {"insert-point", "qex-profiler-cli insert-point FILE X Y [--chart-height H]"},
    {"new-point", "qex-profiler-cli new-point FILE (--distance D --height A | --height A --slope S)"},
    {"shift", "qex-profiler-cli shift FILE VX VY"},
    {"scale", "qex-profiler-cli scale FILE F"},
    {"randomize",
     "qex-profiler-cli randomize FILE --select START:LENGTH --pieces N --amplitude M [--seed S | --draws R1,R2,...]"},
    {"import-gpx", "qex-profiler-cli import-gpx (FILE.xml | -new) TRACK.gpx|TRACK.tcx [--tolerance M] [--smooth M] "
                   "[--waypoint-checkpoints] [--track N]... [--track all] [--dem DIR] [--elevation auto|track|dem] "
                   "[-o OUT | --in-place]"},
    {"trace",
     "qex-profiler-cli trace FILE.xml PICTURE [[--cut-x N] [--cut-y N] [--stretch-x F] [--stretch-y F] [--y-offset N] | "
     "--x-ref PX:KM --x-ref PX:KM --y-ref PY:M --y-ref PY:M | --auto-calibrate] "
     "[--chart-height H] [--colour #RRGGBB] [--tolerance M] [--replace] [-o OUT | --in-place]"},
    {"align-checkpoints", "qex-profiler-cli align-checkpoints FILE (-o OUT | --in-place) [--add-missing]"},
    {"render-map", "qex-profiler-cli render-map FILE -o OUT.png|OUT.svg [--size WxH] [--flip-y] [--cursor-km D]"},
};

void PrintUsage() {
    std::fputs("usage:\n", stderr);
    for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
    std::fputs(
        "every command but parse and stats also takes --language N (a section of Languages.ini beside the program)\n",
        stderr);
    std::fputs("qex-profiler-cli --help shows what each command does\n", stderr);
}

void PrintHelp() {
    std::fputs("Usage: qex-profiler-cli COMMAND FILE [ARGUMENTS] [OPTIONS]\n"
               "  or:  qex-profiler-cli help [COMMAND]\n"
               "Inspect, render and edit cycling stage files without a window, with the editor's own code.\n"
               "\nCommands:\n",
               stdout);
    const std::string_view program = "qex-profiler-cli ";
    for (const Command& c : kCommands) {
        // In the list of all commands the program's name is left out: "qex-profiler-cli parse
        // FILE" is shown as "parse FILE".
        std::string_view usage = c.usage;
        if (usage.starts_with(program)) usage.remove_prefix(program.size());
        std::printf("  %.*s\n%s", static_cast<int>(usage.size()), usage.data(),
                    std::string(CommandDescription(c.name)).c_str());
    }
    std::printf("\n%s", std::string(ProgramHelpTail()).c_str());
}

void PrintCommandHelp(const Command& c) {
    std::printf("usage: %s\n\n%s", c.usage, std::string(CommandDescription(c.name)).c_str());
}

// Returns a pointer into the static table, valid for the whole run, or nullptr for an unknown
// name. The match is exact, with no abbreviations and with case counting.
const Command* FindCommand(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

bool IsHelpFlag(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// A standard stream that is closed is taken by the next file opened, and what is meant for the
// stream would then go into that file: it is opened read-only on /dev/null, so that reading
// gives nothing and every write fails (and is reported).
void KeepStandardStreamsTaken() {
    // The numbers are taken upwards because open gives the lowest free one. With 1 and 2 closed,
    // the first open gets 1 and the second gets 2.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // The lowest free number is the one opened: fd itself, the ones below it being taken.
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) (void)::open("/dev/null", O_RDONLY);
    }
}

int RunCommand(int argc, char** argv, const Program& program) {
    // This test also protects the range below: with argc 2, argv + 2 equals argv + argc and rest
    // is empty, but with fewer arguments the range would start past its end.
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    const std::string name = argv[1];
    const std::vector<std::string> rest(argv + 2, argv + argc);
    // Only a lone --version counts. With anything after it, the name goes on to the table, is not
    // found there and ends in the usage lines.
    if (name == "--version" && rest.empty()) {
        std::printf("qex-profiler-cli %s\n", kVersion);
        return 0;
    }
    if ((IsHelpFlag(name) || name == "help") && rest.empty()) {
        PrintHelp();
        return 0;
    }
    // An unknown name after help falls through: "help" itself is no entry of the table, so the
    // usage lines and status 2 follow.
    if (name == "help" && rest.size() == 1) {
        if (const Command* c = FindCommand(rest[0])) {
            PrintCommandHelp(*c);
            return 0;
        }
    }
    const Command* c = FindCommand(name);
    const CommandRun run = c ? program.runOf(c->name) : nullptr;
    // Refuses an unknown name, and also a known command that this program neither runs nor can
    // hand over. Past this point c is not null, since run is only set when c is.
    if (!run && !(c && program.handOver)) {
        PrintUsage();
        return 2;
    }
    // Asked before the command is handed over, so that help for a command of another program is
    // answered here without starting it.
    if (rest.size() == 1 && IsHelpFlag(rest[0])) {
        PrintCommandHelp(*c);
        return 0;
    }
    // The untouched argv goes on, not rest, because the other program reads the whole command line
    // again. A return means that it could not be started, and the value is the exit status.
    if (!run) return program.handOver(argv);
    Args args(rest, c->usage, program.languageFolder);
    try {
        return run(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "usage: %s\n", e.what());
        return 2;
    } catch (const Error& e) {
        PrintMessage(e.message());
        return 1;
    } catch (const std::bad_alloc&) {
        // The message needs memory too, but by now the command's own objects have been released by
        // the unwinding.
        PrintMessage(std::string("Not enough memory for ") + c->name);
        return 1;
    }
}

} // namespace

int RunCommandLine(int argc, char** argv, const Program& program) {
    // This has to come before anything opens a file, or that file could already have taken the
    // number of a closed stream.
    KeepStandardStreamsTaken();
    RemoveTempFilesOnSignals();
    const int status = RunCommand(argc, argv, program);
    // What was printed without PrintOutput (help, version) is checked here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A command that has already failed keeps its status and gets no second message; only a
        // success is turned into 1 by output that could not be written.
        if (status != 0) return status;
        PrintMessage(std::string("Cannot write standard output: ") + std::strerror(errno));
        return 1;
    }
    return status;
}

} // namespace qex::cli
