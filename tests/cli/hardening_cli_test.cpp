// The CLI under bad input and faults: what is no stage file, sizes beyond the limits, too
// little memory, links and read-only files, interrupted in-place saves, values with odd bytes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "cli_runner.h"

namespace qex::test {
namespace {

namespace fs = std::filesystem;

const char* kStage = "<start altitude=\"100\" />\r\n<section length=\"10\" slope=\"2\" />\r\n</profile>\r\n"
                     "<top>\r\n <p x=\"10\" y=\"20\" />\r\n</top>\r\n";

// A stage of about bytes with a long route, so that a shift takes a while.
std::string LargeStage(std::size_t bytes) {
    std::string stage =
        "<start altitude=\"100\" />\r\n<section length=\"10\" slope=\"2\" />\r\n</profile>\r\n<top>\r\n";
    // The remainders 9973 and 7919 are different primes, so no x and y pair repeats within
    // 78976187 lines; i = 10000 gives x="27.25" y="2081.5". The loop stops at the first line that
    // reaches the wanted size, so the text ends up slightly longer than asked.
    for (int i = 0; stage.size() < bytes; ++i) {
        stage += " <p x=\"" + std::to_string(i % 9973) + ".25\" y=\"" + std::to_string(i % 7919) + ".5\" />\r\n";
    }
    return stage + "</top>\r\n";
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    // Hidden files are listed too, which the tests for leftover temporary files rely on. The
    // iterator's order is unspecified, hence the sort before lists are compared.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HardeningCli, ReadsRegularFilesOnly) {
    ScratchDir dir;
    const std::string pipe = dir.Path("pipe.xml");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0); // no writer: a blocking open never returns
    fs::create_directory(dir.Path("folder.xml"));
    // Reading any of these as if it were a stage would go wrong in its own way: /dev/zero has no
    // end, the pipe blocks and a folder has no bytes to read. All must be refused with the same
    // message.
    for (const std::string& path : {std::string("/dev/zero"), pipe, dir.Path("folder.xml")}) {
        for (const char* command : {"parse", "render"}) {
            std::vector<std::string> args = {command, path};
            // render is given an output name, so that the refusal is about the input and the check
            // after the loops can show that no picture was started.
            if (std::string(command) == "render") args.insert(args.end(), {"-o", dir.Path("out.png")});
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.exitCode, 1) << command << " " << path;
            EXPECT_EQ(r.err, "Cannot read " + path + ": Not a regular file\n");
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_FALSE(fs::exists(dir.Path("out.png")));
}

TEST(HardeningCli, RenderSizeLimits) {
    ScratchDir dir;
    const std::string file = dir.Write("s.xml", kStage);
    // 16384x16384 keeps to the limit for a side but has 268435456 pixels, too many in all, while
    // the 256000000 pixels of 16000x16000 in the next test pass this check and fail on memory
    // only. 16384x2 and 2x16384 show that the longest side itself is allowed. 0x10 ends with 2
    // instead of 1, and its message is not compared.
    const struct {
        std::string size;
        int exitCode;
    } cases[] = {
        {"16385x10", 1},    {"10x16385", 1}, {"16384x16384", 1}, {"32767x32767", 1},
        {"20000x20000", 1}, {"0x10", 2},     {"16384x2", 0},     {"2x16384", 0},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli({"render", file, "-o", dir.Path("out.png"), "--size", c.size});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.size << r.err;
        if (c.exitCode == 1) {
            EXPECT_EQ(r.err, "The chart size " + c.size + " exceeds 16384 pixels a side or 256 megapixels in all\n");
        }
    }
}

TEST(HardeningCli, TooLittleMemoryEndsWithAMessage) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's shadow memory needs an unlimited address space";
    ScratchDir dir;
    const std::string file = dir.Write("s.xml", kStage);
    // Two 1 GB chart bitmaps in a 1.5 GB address space: the second cannot be had.
    const CliResult render =
        RunCli({"render", file, "-o", dir.Path("out.png"), "--size", "16000x16000"}, "ulimit -v 1500000; ");
    // At 4 bytes a pixel one bitmap takes 1024000000 bytes. ulimit -v counts in units of 1024
    // bytes, so 1500000 allows 1536000000 bytes: enough for one bitmap, not for two.
    EXPECT_EQ(render.exitCode, 1) << render.err;
    EXPECT_EQ(render.err, "Not enough memory for a chart of 16000x16000 pixels\n");
    EXPECT_FALSE(fs::exists(dir.Path("out.png")));

    // A 100 MB stage with LF breaks in a 160 MB address space (the program and its libraries
    // take about 70 MB): the read or the CR LF copy runs out of room.
    const std::string big = dir.Path("big.xml");
    {
        // 99 letters and the LF make 100 bytes, written a million times for 100 MB. Going line by
        // line keeps the test itself from holding the whole text.
        std::string line(99, 'x');
        line += '\n';
        FILE* f = std::fopen(big.c_str(), "wb");
        for (int i = 0; i < 1000000; ++i) std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    const CliResult parse = RunCli({"parse", big}, "ulimit -v 160000; ");
    EXPECT_EQ(parse.exitCode, 1);
    // Only the start of the message is compared, because the allocation that fails first is not
    // fixed.
    EXPECT_EQ(parse.err.rfind("Not enough memory for ", 0), 0u) << parse.err;
    EXPECT_EQ(parse.out, "");
}

TEST(HardeningCli, InPlaceKeepsOwnerGroupAndModeAndDecidesLinks) {
    ScratchDir dir;
    const std::string file = dir.Write("s.xml", kStage);
    // A newly created file would hardly get this mode by itself: the usual umask of 022 turns 0666
    // into 0644. So 0604 after the save shows that the mode was carried over.
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    // Giving a file to another owner takes root, so owner and group are checked only when the
    // tests run as root.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(RunCli({"shift", "--in-place", file, "1", "1"}).exitCode, 0);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    const std::string shifted = dir.Read("s.xml");
    // Without a real change of the text, the kept mode and owner would say nothing about a save.
    EXPECT_NE(shifted, kStage);

    fs::create_symlink("s.xml", dir.Path("link.xml"));
    // The opposite shift through the link must restore the first text byte for byte in s.xml,
    // while link.xml stays a link instead of becoming a file of its own.
    ASSERT_EQ(RunCli({"shift", "--in-place", dir.Path("link.xml"), "-1", "-1"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(dir.Path("link.xml")));
    EXPECT_EQ(dir.Read("s.xml"), kStage);

    // Made only now: from here on s.xml has two names, and an in-place save of it is refused.
    fs::create_hard_link(file, dir.Path("hard.xml"));
    fs::create_symlink("nowhere.xml", dir.Path("dangling.xml"));
    dir.Write("locked.xml", kStage);
    // The refusal below is expected under root as well, although mode bits do not keep root from
    // writing.
    ASSERT_EQ(::chmod(dir.Path("locked.xml").c_str(), 0444), 0);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } refusals[] = {
        {{"shift", "--in-place", file, "1", "1"},
         "Cannot write " + file + ": the file has 2 hard links, which a replace would split"},
        {{"shift", file, "1", "1", "-o", dir.Path("dangling.xml")},
         "Cannot write " + dir.Path("dangling.xml") + ": the link points to no file"},
        {{"shift", "--in-place", dir.Path("locked.xml"), "1", "1"},
         "Cannot write " + dir.Path("locked.xml") + ": the file is read-only"},
    };
    // The second case only reads s.xml, so its two hard links do not matter there; the refusal is
    // about the link given to -o.
    for (const auto& c : refusals) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.message + "\n");
    }
    EXPECT_EQ(dir.Read("s.xml"), kStage);
    EXPECT_EQ(dir.Read("locked.xml"), kStage);
    EXPECT_TRUE(fs::is_symlink(dir.Path("dangling.xml")));
    // The exact list shows that the refusals left no temporary file and that nowhere.xml was not
    // created through the dangling link.
    EXPECT_EQ(Names(dir.Path("")),
              (std::vector<std::string>{"dangling.xml", "hard.xml", "link.xml", "locked.xml", "s.xml"}));
}

TEST(HardeningCli, MessagesEscapeNulAndInvalidBytes) {
    ScratchDir dir;
    static const char stage[] =
        "</profile>\r\n<top>\r\n <p x=\"1\0\xff\" y=\"2\" />\r\n</top>\r\n</isolated_buildings>\r\n";
    // The length from sizeof keeps the NUL inside the attribute and drops only the literal's own
    // terminator.
    const std::string file = dir.Write("s.xml", std::string(stage, sizeof stage - 1));
    const CliResult nul = RunCli({"shift", file, "1", "1"});
    EXPECT_EQ(nul.exitCode, 1);
    EXPECT_EQ(nul.err, "'1\\x00\\xFF' is not a valid floating point value\n");
    // C3 announces a two-byte character, but 28 cannot continue one, so C3 alone is escaped and
    // the "(" stays. E2 82 AC is a valid character and is printed as it is; 7F is a control byte
    // and is escaped.
    const CliResult invalid = RunCli({"scale", file, "2\xC3\x28\xE2\x82\xAC\x7F"});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_EQ(invalid.err, "'2\\xC3(\xE2\x82\xAC\\x7F' is not a valid floating point value\n");
}

// Ends shift --in-place runs on a large stage at random moments: the stage is always the old or
// the new text, and nothing else is left in its folder. QEX_KILL_ROUNDS sets the rounds (a
// longer run by hand); SIGKILL, SIGTERM and SIGINT take turns.
TEST(HardeningCli, InterruptedInPlaceSavesLeaveOldOrNewAndNoTempFile) {
    ScratchDir dir;
    const std::string old = LargeStage(std::size_t{8} << 20);
    const std::string file = dir.Write("s.xml", old);
    const auto start = std::chrono::steady_clock::now();
    // This undisturbed run gives both the expected new text and the time that the random delays
    // are scaled by.
    ASSERT_EQ(RunCli({"shift", file, "1", "1", "-o", dir.Path("new.xml")}).exitCode, 0);
    const auto runTime = std::chrono::steady_clock::now() - start;
    const std::string shifted = dir.Read("new.xml");
    // Removed because each round expects s.xml to be the only name in the folder.
    fs::remove(dir.Path("new.xml"));

    const char* rounds = std::getenv("QEX_KILL_ROUNDS");
    const int n = rounds ? std::atoi(rounds) : 6;
    // The fixed seed gives the same fractions in each run of the test, though the moments still
    // vary with the measured time.
    std::mt19937 random(5);
    const int signals[] = {SIGKILL, SIGTERM, SIGINT};
    int newSeen = 0;
    // With the default of 6 rounds each signal comes twice. SIGKILL cannot be caught, so in rounds
    // 0 and 3 no clean-up code of the program can run, and the folder must still hold s.xml alone.
    for (int round = 0; round < n; ++round) {
        const pid_t child = ::fork();
        // The child goes straight to the program. If that cannot start, _exit leaves without
        // running the test process's exit handlers or flushing its copied buffers.
        if (child == 0) {
            ::execl(QEX_CLI_PATH, QEX_CLI_PATH, "shift", "--in-place", file.c_str(), "1", "1",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Fractions above 1 let some runs finish before the signal. An ended child keeps its
        // process id until waitpid collects it, so the kill cannot hit another process.
        const auto delay = runTime * std::uniform_real_distribution<double>(0.2, 1.1)(random);
        std::this_thread::sleep_for(delay);
        ::kill(child, signals[round % 3]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = dir.Read("s.xml");
        ASSERT_TRUE(now == old || now == shifted) << "round " << round << ": a torn stage";
        ASSERT_EQ(Names(dir.Path("")), std::vector<std::string>{"s.xml"}) << "round " << round;
        // The old text is put back, otherwise the next round would shift twice and match neither
        // of the two texts.
        if (now == shifted) {
            ++newSeen;
            dir.Write("s.xml", old);
        }
    }
    std::printf("%d of %d interrupted saves had completed\n", newSeen, n);
}

// A kill in the very rename of an in-place save leaves the hidden file with the whole new text
// behind; the next save of that stage removes it.
TEST(HardeningCli, AKillAtTheRenameLeavesAHiddenFileThatTheNextSaveRemoves) {
    if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "needs strace";
    ScratchDir dir;
    const std::string file = dir.Write("s.xml", kStage);
    // strace sends SIGKILL when the program makes one of the three rename calls; -f follows its
    // child processes as well, and the trace itself is thrown away.
    const CliResult killed = RunProgram("/usr/bin/strace", {"-f", "-o", "/dev/null", "-e",
                                                            "inject=rename,renameat,renameat2:signal=KILL",
                                                            QEX_CLI_PATH, "shift", "--in-place", file, "1", "1"});
    const std::vector<std::string> left = Names(dir.Path(""));
    // With s.xml alone in the folder no save was caught at its rename, for example where tracing
    // is forbidden, so there is nothing to check.
    if (left.size() == 1) GTEST_SKIP() << "strace could not stop the program: " << killed.err;
    ASSERT_EQ(left.size(), 2u);
    // "." sorts before "s", so the hidden file comes first in the sorted names.
    EXPECT_TRUE(left[0].starts_with(".s.xml.")) << left[0];
    EXPECT_EQ(dir.Read("s.xml"), kStage);
    // Without --in-place or -o the shifted text goes to standard output and no save takes place,
    // so the hidden file is still there to be compared with it.
    const CliResult shifted = RunCli({"shift", file, "1", "1"});
    EXPECT_EQ(dir.Read(left[0]), shifted.out);

    ASSERT_EQ(RunCli({"shift", "--in-place", file, "1", "1"}).exitCode, 0);
    EXPECT_EQ(Names(dir.Path("")), std::vector<std::string>{"s.xml"});
    EXPECT_EQ(dir.Read("s.xml"), shifted.out);
}

// parse reads the stage mapped: a stage cut short meanwhile ends it with a message, never with a
// bus error.
TEST(HardeningCli, AStageCutShortWhileParsedEndsWithAMessage) {
    ScratchDir dir;
    const std::string whole = LargeStage(std::size_t{8} << 20);
    const std::string file = dir.Write("s.xml", whole);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunCli({"parse", file}).exitCode, 0);
    const auto runTime = std::chrono::steady_clock::now() - start;

    std::mt19937 random(7);
    int cutSeen = 0;
    for (int round = 0; round < 6; ++round) {
        // The cut leaves only 4096 bytes, so each round needs the whole stage again.
        dir.Write("s.xml", whole);
        const std::string err = dir.Path("err");
        const pid_t child = ::fork();
        if (child == 0) {
            // Redirections made before execl stay in force in the new program, so its messages
            // land in a file that the test reads after the child has ended.
            if (!std::freopen("/dev/null", "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
            ::execl(QEX_CLI_PATH, QEX_CLI_PATH, "parse", file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(runTime * std::uniform_real_distribution<double>(0.2, 0.9)(random));
        // Touching a mapped page that lies wholly beyond the new end raises SIGBUS. A child that
        // dies of it fails the WIFEXITED check below.
        ASSERT_EQ(::truncate(file.c_str(), 4096), 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round << ": ended by signal " << WTERMSIG(status);
        if (WEXITSTATUS(status) == 0) continue; // the cut came before the reading or after it
        EXPECT_EQ(WEXITSTATUS(status), 1) << "round " << round;
        EXPECT_EQ(dir.Read("err"), "Cannot read " + file + ": the file shrank while it was read\n")
            << "round " << round;
        ++cutSeen;
    }
    // Timing decides how many cuts fall into the reading, so the number is printed and not
    // compared.
    std::printf("%d of 6 stages were cut short while parsed\n", cutSeen);
}

} // namespace
} // namespace qex::test
