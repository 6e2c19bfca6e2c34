// An installation of the build: every file where the desktop looks for it, valid desktop entry
// and metainfo, and a .deb holding the same files with its library dependencies.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "io/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qex::test::TempFolder;

// The stem of the desktop entry's, metainfo's and icons' file names. The desktop entry test also
// looks for it inside both files, so a renamed id has to change in the installed data too.
const std::string kId = "io.github.qexprofiler.QexProfiler";
const std::string kPrefix = QEX_INSTALL_PREFIX; // absolute, e.g. /usr
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct ShellResult {
    // Stays -1 when no process could be started or it did not exit normally, so a comparison with
    // 0 fails in those cases too.
    int status = -1;
    std::string output; // standard output and error
};

// Runs the command through the shell and waits for it. The appended redirection binds to the last
// command of the line: in "cd X && cpack ..." it covers cpack, not cd.
ShellResult Shell(const std::string& command) {
    ShellResult run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The loop has read to the end of the pipe first, so the child cannot be stuck writing to a
    // full pipe while pclose waits for it.
    const int status = ::pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; a shell ended by a signal counts as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep the shell from splitting or expanding a path. The string must not hold a
// single quote itself, as that would end the quoting.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The bitmap icon of one size, relative to the prefix.
std::string IconPath(int size) {
    // The folder is named for both dimensions: 16 gives share/icons/hicolor/16x16/apps/, followed
    // by the id and .png.
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return "share/icons/hicolor/" + dim + "/apps/" + kId + ".png";
}

// Every file the installation must hold, relative to the prefix.
std::vector<std::string> ExpectedFiles() {
    // Both the installed tree and the .deb are checked against this list, so a file added here is
    // demanded of both.
    std::vector<std::string> files = {
        "bin/qex-profiler",
        "bin/qex-profiler-cli",
        "libexec/qex-profiler/qex-profiler-cli-picture",
        "libexec/qex-profiler/qex-profiler-cli-gps",
        "share/qex-profiler/Languages.ini",
        "share/applications/" + kId + ".desktop",
        "share/metainfo/" + kId + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + kId + ".svg",
        "share/man/man1/qex-profiler.1",
        "share/man/man1/qex-profiler-cli.1",
        "share/bash-completion/completions/qex-profiler",
        "share/bash-completion/completions/qex-profiler-cli",
    };
    // Eight sizes on top of the twelve fixed paths make twenty files.
    for (int size : kIconSizes) files.push_back(IconPath(size));
    return files;
}

// Binary mode keeps the bytes as they are, which PngSize needs. A file that cannot be opened gives
// an empty string, so callers see a missing text or a size of 0 x 0 rather than an exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header chunk, 0 x 0 when it is no PNG.
std::pair<unsigned, unsigned> PngSize(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    // The 8-byte signature is followed by the header chunk's length and type, 4 bytes each. Width
    // therefore starts at byte 16 and height at byte 20, and 24 bytes are the least that can be
    // read.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        unsigned v = 0;
        // PNG stores numbers with the high byte first. Bytes 00 00 04 27 give 4 * 256 + 39 = 1063.
        // The cast keeps bytes from 0x80 up from being sign-extended into the higher bits.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// The value of KEY= in the desktop entry's main group.
std::string DesktopKey(const std::string& entry, const std::string& key) {
    // The line break in front ties the key to the start of a line, so Name does not match inside
    // GenericName, and the equals sign keeps Comment from matching Comment[de]. The first match in
    // the file wins.
    const size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos) return {};
    // Skips the line break, the key and the equals sign: 6 characters for Icon. If no line break
    // follows the value, substr takes the rest of the text.
    const size_t start = at + key.size() + 2;
    return entry.substr(start, entry.find('\n', start) - start);
}

// Installs once for the whole suite, as the tests look at the same tree. The folder also takes the
// files that some tests write, next to the installed prefix.
class InstallTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        destdir_ = new TempFolder;
        // DESTDIR is put in front of the configured prefix, so with /usr the programs land in
        // usr/bin below the temporary folder and the system stays untouched. The result is kept
        // here and asserted in the first test.
        install_ =
            Shell("DESTDIR=" + Quote(destdir_->path()) + " " + Quote(QEX_CMAKE) + " --install " + Quote(QEX_BUILD_DIR));
    }
    static void TearDownTestSuite() {
        delete destdir_;
        destdir_ = nullptr;
    }
    // The prefix is joined as a string because the path operator / drops its left side when the
    // right side is absolute, which would lead to the real system folders. Valid only between the
    // suite's set-up and tear-down, while destdir_ is set.
    static fs::path Installed(const std::string& relative) { return fs::path(destdir_->path() + kPrefix) / relative; }

    static inline TempFolder* destdir_ = nullptr;
    static inline ShellResult install_;
};

TEST_F(InstallTree, HoldsEveryFileWhereTheDesktopLooksForIt) {
    ASSERT_EQ(install_.status, 0) << install_.output;
    for (const std::string& file : ExpectedFiles()) EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
    // Programs must be executable for users other than the owner. Missing files are left to the
    // loop above: their status carries unknown permissions, which have all bits set and would pass
    // here.
    for (const char* program :
         {"bin/qex-profiler", "bin/qex-profiler-cli", "libexec/qex-profiler/qex-profiler-cli-picture",
          "libexec/qex-profiler/qex-profiler-cli-gps"})
        EXPECT_NE(fs::status(Installed(program)).permissions() & fs::perms::others_exec, fs::perms::none) << program;
    // The language file moved out of the program folder.
    EXPECT_FALSE(fs::exists(Installed("bin/Languages.ini")));
}

TEST_F(InstallTree, IconBitmapsHaveTheirFolderSize) {
    // A missing or broken bitmap gives 0 x 0 and fails here as well.
    for (int size : kIconSizes) {
        const auto [w, h] = PngSize(Installed(IconPath(size)));
        EXPECT_EQ(w, static_cast<unsigned>(size)) << IconPath(size);
        EXPECT_EQ(h, static_cast<unsigned>(size)) << IconPath(size);
    }
}

TEST_F(InstallTree, DesktopEntryAndMetainfoPassTheValidatorsAndNameEachOther) {
    const fs::path desktop = Installed("share/applications/" + kId + ".desktop");
    const fs::path metainfo = Installed("share/metainfo/" + kId + ".metainfo.xml");
    // The validators have to be present on the machine running the test; otherwise the shell
    // returns a nonzero status and the check fails. The output is searched as well, so a printed
    // error fails the test even with status 0.
    const ShellResult entryCheck = Shell("desktop-file-validate " + Quote(desktop));
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.output;
    EXPECT_EQ(entryCheck.output.find("error"), std::string::npos) << entryCheck.output;
    // Without --no-net the result would depend on whether the links in the metainfo can be
    // reached.
    const ShellResult metainfoCheck = Shell("appstreamcli validate --no-net " + Quote(metainfo));
    EXPECT_EQ(metainfoCheck.status, 0) << metainfoCheck.output;

    const std::string entry = ReadFile(desktop);
    EXPECT_EQ(DesktopKey(entry, "Exec"), "qex-profiler %f");
    EXPECT_EQ(DesktopKey(entry, "Icon"), kId);
    EXPECT_EQ(DesktopKey(entry, "MimeType"), "application/xml;");
    // DesktopKey returns an empty string for an absent key, so this catches both a missing
    // translation and an empty one.
    EXPECT_NE(DesktopKey(entry, "Comment[de]"), "");
    EXPECT_NE(DesktopKey(entry, "GenericName[de]"), "");
    const std::string info = ReadFile(metainfo);
    EXPECT_NE(info.find("<id>" + kId + "</id>"), std::string::npos);
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"), std::string::npos);
}

TEST_F(InstallTree, ProgramsAnswerVersionAndHelpWithoutADisplay) {
    for (const std::string program : {"qex-profiler", "qex-profiler-cli"}) {
        // QT_QPA_PLATFORM is unset along with the displays, so a platform chosen in the caller's
        // environment cannot hide that a program needs a display.
        const std::string run =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quote(Installed("bin/" + program).string());
        const ShellResult version = Shell(run + " --version");
        EXPECT_EQ(version.status, 0) << program;
        // The whole output is compared, and it includes standard error, so a stray warning fails
        // the test too.
        EXPECT_EQ(version.output, program + " 0.91\n");
        const ShellResult help = Shell(run + " --help");
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_EQ(help.output.rfind("Usage: " + program + " ", 0), 0u) << help.output;
    }
}

// render runs in the installed helper, which the installed program finds from its own folder.
TEST_F(InstallTree, CliRendersThroughTheInstalledHelper) {
    const std::string stage = destdir_->path() + "stage.xml";
    // The temporary stream closes at the end of this statement, so the stage is completely on disk
    // before the program reads it. It drops 20 * 8 * 10 = 1600 m, from 2000 m to 400 m.
    std::ofstream(stage) << "<start altitude=\"2000\" />\r\n<section length=\"20\" slope=\"-8\" />\r\n";
    const std::string chart = destdir_->path() + "chart.png";
    const ShellResult render =
        Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
              Quote(Installed("bin/qex-profiler-cli").string()) + " render " + Quote(stage) + " -o " + Quote(chart));
    EXPECT_EQ(render.status, 0) << render.output;
    EXPECT_EQ(PngSize(chart), std::make_pair(1063u, 400u));
}

TEST_F(InstallTree, ManPagesFormatCleanlyAndListTheCommands) {
    for (const char* page : {"qex-profiler.1", "qex-profiler-cli.1"}) {
        // -ww turns on all warnings and -z suppresses the formatted page, so whatever is left in
        // the output is a complaint.
        const ShellResult format =
            Shell("groff -man -Tutf8 -ww -z " + Quote(Installed(std::string("share/man/man1/") + page)));
        EXPECT_EQ(format.status, 0) << page;
        EXPECT_EQ(format.output, "") << page;
    }
    const std::string cliPage = ReadFile(Installed("share/man/man1/qex-profiler-cli.1"));
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH \"SEE ALSO\""})
        EXPECT_NE(cliPage.find(section), std::string::npos) << section;
    // The search runs over the page's source, not its formatted text, so markup within one of
    // these phrases would break the match.
    for (const char* command : {"parse FILE", "shift FILE VX VY", "randomize FILE"})
        EXPECT_NE(cliPage.find(command), std::string::npos) << command;
}

// The completion scripts run with stand-ins for bash-completion's helpers, asking the installed
// programs for their commands and options.
TEST_F(InstallTree, BashCompletionOffersCommandsOptionsAndFiles) {
    struct Case {
        std::string program;
        // Pasted unquoted into a bash array, so the shell splits it; '' stands for an empty word
        // after a space. With "render a.xml --s" the array has four words, the index is 3, and cur
        // is --s with a.xml before it.
        std::string words; // the command line so far, the last word being completed
        std::string expected;
    };
    const Case cases[] = {
        {"qex-profiler-cli", "''",
         "--help --version align-checkpoints help import-gpx insert-point new-point parse randomize render render-map "
         "scale "
         "shift stats trace"},
        {"qex-profiler-cli", "sc", "scale"},
        {"qex-profiler-cli", "help r", "randomize render render-map"},
        {"qex-profiler-cli", "render a.xml --s", "--size --slope-colours --stretch-x --stretch-y"},
        {"qex-profiler-cli", "new-point a.xml --", "--distance --height --help --in-place --language --slope"},
        {"qex-profiler-cli", "render a.xml -o ''", "<files>"},
        {"qex-profiler-cli", "shift ''", "<files xml>"},
        {"qex-profiler-cli", "import-gpx a.xml ''", "<files @(xml|gpx|tcx)>"},
        {"qex-profiler-cli", "import-gpx a.xml t.tcx --e", "--elevation"},
        {"qex-profiler-cli", "import-gpx a.xml t.tcx --elevation ''", "auto dem track"},
        {"qex-profiler-cli", "import-gpx a.xml t.tcx --dem ''", "<files -d>"},
        {"qex-profiler-cli", "import-gpx a.xml t.tcx --track a", "all"},
        {"qex-profiler", "--", "--help --version"},
        {"qex-profiler", "''", "<files xml>"},
        {"qex-profiler", "a.xml ''", ""},
    };
    for (const Case& c : cases) {
        const std::string function = c.program == "qex-profiler" ? "_qex_profiler" : "_qex_profiler_cli";
        const std::string script =
            "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; cur=${words[cword]};"
            " prev=${words[cword-1]}; }\n"
            "_filedir() { COMPREPLY=(\"<files${1:+ $1}>\"); }\n"
            "source " +
            Quote(Installed("share/bash-completion/completions/" + c.program).string()) +
            "\n"
            "COMP_WORDS=(" +
            c.program + " " + c.words +
            "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
            "PATH=" +
            Quote(Installed("bin").string()) + ":$PATH " + function + " " + c.program +
            "\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd ' '\n";
        const fs::path file = destdir_->path() + "complete.sh";
        std::ofstream(file) << script;
        const ShellResult run = Shell("bash " + Quote(file));
        EXPECT_EQ(run.output, c.expected + "\n") << c.program << " " << c.words;
    }
}

// Whether a `dpkg-deb -c` listing holds the file (relative to the prefix) at the end of a line.
bool Lists(const std::string& listing, const std::string& file) {
    // The space in front and the line break behind pin the whole path, so the line for
    // bin/qex-profiler-cli does not count as bin/qex-profiler.
    return listing.find(" ." + kPrefix + "/" + file + "\n") != std::string::npos;
}

class DebPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = new TempFolder;
        // Packing runs inside the temporary folder and writes its output there, which lets the
        // loop below find the package without knowing its full name. If none was made, deb_ stays
        // empty and the test stops with cpack's output.
        pack_ = Shell("cd " + Quote(out_->path()) + " && " + Quote(QEX_CPACK) + " -G DEB --config " +
                      Quote(std::string(QEX_BUILD_DIR) + "/CPackConfig.cmake") + " -B " + Quote(out_->path()));
        for (const auto& entry : fs::directory_iterator(out_->path()))
            if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
    static void TearDownTestSuite() {
        delete out_;
        out_ = nullptr;
    }

    static inline TempFolder* out_ = nullptr;
    static inline ShellResult pack_;
    static inline fs::path deb_;
};

// One test: every run packs anew.
TEST_F(DebPackage, HoldsTheInstalledFilesAndTheLibrariesThatShlibdepsFound) {
    ASSERT_EQ(pack_.status, 0) << pack_.output;
    ASSERT_FALSE(deb_.empty()) << pack_.output;
    // The rest of the name, which carries the architecture, is left open so the test holds on
    // different machines.
    EXPECT_EQ(deb_.filename().string().rfind("qex-profiler_0.91_", 0), 0u) << deb_;
    const ShellResult listing = Shell("dpkg-deb -c " + Quote(deb_));
    ASSERT_EQ(listing.status, 0) << listing.output;
    for (const std::string& file : ExpectedFiles()) EXPECT_TRUE(Lists(listing.output, file)) << file;

    const ShellResult info = Shell("dpkg-deb -I " + Quote(deb_));
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find(" Package: qex-profiler\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find(" Version: 0.91\n"), std::string::npos) << info.output;
    const size_t at = info.output.find(" Depends: ");
    ASSERT_NE(at, std::string::npos) << info.output;
    // Cuts out the Depends line alone, so a package name mentioned elsewhere, such as in the
    // description, does not count.
    const std::string depends = info.output.substr(at, info.output.find('\n', at) - at);
    // Names are matched from their start only, so libqt6core6t64 also satisfies libqt6core6. The
    // font package is no shared library, so scanning the programs' libraries cannot supply it; the
    // packaging has to name it.
    for (const char* package :
         {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "fonts-dejavu-core"})
        EXPECT_NE(depends.find(std::string(" ") + package), std::string::npos) << package << " in" << depends;
}

} // namespace
