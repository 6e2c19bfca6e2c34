// What every qex-profiler-cli command shares: arguments, reading stages, writing results.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "edit/edit_result.h"
#include "io/stage_file.h"
#include "model/messages.h"

namespace qex::cli {

// Wrong arguments: main prints "usage: <usage line>" and exits 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& usage) : std::runtime_error(usage) {}
};

// Arguments after the command name; options are taken out as they are read.
class Args {
public:
    // languageFolder: the folder whose Languages.ini --language reads; empty: this program's own.
    Args(std::vector<std::string> args, std::string usage, std::string languageFolder = {})
        : args_(std::move(args)), usage_(std::move(usage)), languageFolder_(std::move(languageFolder)) {}

    bool Flag(std::string_view name);                       // --name present?
    bool Option(std::string_view name, std::string& value); // --name VALUE
    std::string Positional();                               // next positional argument (required)
    void Done() const;                                      // UsageError when anything is left
    [[noreturn]] void Fail() const { throw UsageError(usage_); }
    const std::string& LanguageFolder() const { return languageFolder_; }

private:
    std::vector<std::string> args_;
    std::string usage_;
    std::string languageFolder_;
};

// A message and a line break on stderr. Messages are UTF-8; a value they quote may hold any
// byte, so a NUL, another control byte or a byte outside valid UTF-8 is written as \xHH.
void PrintMessage(std::string_view message);

// Text for standard output (a document, a JSON object, read-outs), written through at once.
// Raises "Cannot write standard output: <reason>" when it cannot be written (a full disk, a
// closed standard output).
void PrintOutput(std::string_view text);

// The stage file as a load reads it: bytes, every line break made CR LF.
std::string ReadStage(const std::string& path);

// The same for a command that only reads the stage (parse, stats), without a copy of the file.
// Should the file shrink while it is read, the program ends with "Cannot read <path>: the file
// shrank while it was read" and exit status 1, in place of the system's bus error.
StageView ViewStage(const std::string& path);
// The same, the line breaks left to check (see StageView::Unchecked).
StageView MapStage(const std::string& path);

// The messages of the chosen language (--language N, else built-in German).
MessageTable TakeMessages(Args& args);

// Edit commands: the document to stdout, to -o OUT, or atomically back over FILE (--in-place).
// An empty OUT is a usage error.
struct Output {
    std::string out;
    bool inPlace = false;
};
Output TakeOutput(Args& args);
void WriteDocument(const Output& output, const std::string& file, std::string_view document);
// The end of an edit command: a message means nothing changed (raised as qex::Error: stderr,
// exit status 1); an unchanged document is still written to stdout or -o, but not rewritten in
// place. Returns 0.
int FinishEdit(const EditResult& result, const Output& output, const std::string& file, const std::string& document);

// A picture's size in pixels from WxH: a usage error unless both are 1 or more; raises
// qex::Error for a picture larger than 16384 pixels a side or 256 megapixels in all.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize ParsePictureSize(const std::string& text, const Args& args);

// Command entry points: return the exit status; raise UsageError or qex::Error.
int RunParse(Args& args);
int RunRender(Args& args);
int RunStats(Args& args);
int RunInsertPoint(Args& args);
int RunNewPoint(Args& args);
int RunShift(Args& args);
int RunScale(Args& args);
int RunRandomize(Args& args);
int RunImportGpx(Args& args);
int RunTrace(Args& args);
int RunAlignCheckpoints(Args& args);
int RunRenderMap(Args& args);

} // namespace qex::cli
