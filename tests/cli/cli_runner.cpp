/*
 * Runs a program through the shell and hands back its exit code, output and error text. The public
 * runners differ only in program, shell prefix and output redirection, and meet in Run(). Its
 * streams go to files in a scratch folder that lives for that one call.
 */
#include "cli_runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace qex::test {
namespace {

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Closes the quotes around each single quote: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// stdoutRedirection empty: standard output captured into out.
CliResult Run(const std::string& program, const std::vector<std::string>& args, const std::string& shellPrefix,
              const std::string& stdoutRedirection) {
    const ScratchDir capture;
    // The prefix and the redirection reach the shell unquoted, as shell syntax. exec puts the
    // program in the shell's place, so its status is the one returned.
    std::string command = shellPrefix + "exec " + Quote(program);
    for (const auto& a : args) command.append(" ").append(Quote(a));
    command.append(" ").append(stdoutRedirection.empty() ? ">" : stdoutRedirection);
    if (stdoutRedirection.empty()) command.append(Quote(capture.Path("out")));
    command.append(" 2>").append(Quote(capture.Path("err"))).append(" </dev/null");
    const int status = std::system(command.c_str());
    CliResult r;
    // -1 stands for no normal exit, such as death by a signal.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = capture.Read("out");
    r.err = capture.Read("err");
    return r;
}

} // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::string& shellPrefix) {
    return Run(QEX_CLI_PATH, args, shellPrefix, "");
}

CliResult RunCliOutputTo(const std::vector<std::string>& args, const std::string& stdoutRedirection) {
    return Run(QEX_CLI_PATH, args, "", stdoutRedirection);
}

CliResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& shellPrefix) {
    return Run(program, args, shellPrefix, "");
}

ScratchDir::ScratchDir() {
    // mkdtemp writes the final name over the X's, so it needs a mutable buffer.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qex-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
}

ScratchDir::~ScratchDir() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
}

std::string ScratchDir::Read(const std::string& name) const { return Slurp(Path(name)); }

} // namespace qex::test
