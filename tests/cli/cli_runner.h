// Runs the built qex-profiler-cli and captures its exit status, standard output and error.
#pragma once

#include <string>
#include <vector>

namespace qex::test {

// The address sanitizer's shadow memory needs an unlimited address space: no "ulimit -v" then.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

struct CliResult {
    int exitCode = -1;
    std::string out; // raw bytes
    std::string err;
};

// shellPrefix runs in the same shell first (for example "ulimit -v 500000; ").
CliResult RunCli(const std::vector<std::string>& args, const std::string& shellPrefix = "");
// The same with standard output sent elsewhere: stdoutRedirection is a shell redirection of it
// (">/dev/full", ">&-" for a closed one); out stays empty.
CliResult RunCliOutputTo(const std::vector<std::string>& args, const std::string& stdoutRedirection);
// The same with another copy of the program.
CliResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& shellPrefix = "");

// A fresh scratch folder for one test; files written there are removed with it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string Write(const std::string& name, const std::string& bytes) const; // returns the path
    std::string Read(const std::string& name) const;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

} // namespace qex::test
