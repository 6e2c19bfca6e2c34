/*
 * Shared steps of command-line tools: taking arguments apart, reading a stage, and writing results
 * and messages. Each parser removes what it recognises from the argument list, so options must be
 * taken before positionals, or an option's value would pass for a positional; Done comes last and
 * rejects what is left. Results go unchanged to standard output or a file, while messages go to
 * standard error with unprintable bytes escaped. An edit ends in FinishEdit, which decides whether
 * anything is written at all.
 */
#include "cli/cli_common.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "io/atomic_file.h"
#include "io/language.h"
#include "io/stage_file.h"
#include "model/number_text.h"

namespace qex::cli {

// Removes the first match only; a repeated flag stays in the list and makes Done fail.
bool Args::Flag(std::string_view name) {
    for (auto it = args_.begin(); it != args_.end(); ++it) {
        if (*it == name) {
            args_.erase(it);
            return true;
        }
    }
    return false;
}

bool Args::Option(std::string_view name, std::string& value) {
    for (auto it = args_.begin(); it != args_.end(); ++it) {
        if (*it == name) {
            // An option at the very end has no value. Fail must not return, since the next line
            // would read past the list.
            if (it + 1 == args_.end()) Fail();
            // The next argument is taken whatever it looks like, even with a leading dash. When
            // the option is absent, value keeps what the caller put there.
            value = *(it + 1);
            args_.erase(it, it + 2);
            return true;
        }
    }
    return false;
}

std::string Args::Positional() {
    for (auto it = args_.begin(); it != args_.end(); ++it) {
        // "-5" is a number, "--x" and "-o" are options
        const bool option =
            it->size() > 1 && (*it)[0] == '-' && !((*it)[1] >= '0' && (*it)[1] <= '9') && (*it)[1] != '.';
        if (!option) {
            std::string value = *it;
            args_.erase(it);
            return value;
        }
    }
    Fail();
}

void Args::Done() const {
    if (!args_.empty()) Fail();
}

namespace {

// Length of the valid UTF-8 sequence at the start of s (no overlong forms, no surrogates), or 0.
std::size_t Utf8Length(std::string_view s) {
    // s must not be empty, as the first byte is read without a test.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(0);
    std::size_t n = 0;
    // The narrower ranges keep out overlong forms, surrogates and values above U+10FFFF. E2 82 AC
    // gives 3, but E0 80 80 gives 0, because after E0 the second byte must be at least A0.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    }
    // The size test stands before byte(1), so a sequence cut off at the end of the text is not
    // read past.
    if (n == 0 || s.size() < n || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return n;
}

std::string EscapedMessage(std::string_view message) {
    std::string out;
    for (std::size_t i = 0; i < message.size();) {
        const auto c = static_cast<unsigned char>(message[i]);
        const bool control = (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
        const std::size_t n = control ? 0 : c < 0x80 ? 1 : Utf8Length(message.substr(i));
        // An invalid sequence loses only its first byte to an escape and decoding resumes at the
        // next one, so valid text after it survives. Byte 1B is written as \x1B.
        if (n > 0) {
            out.append(message.substr(i, n));
            i += n;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
            ++i;
        }
    }
    out += '\n';
    return out;
}

// What a bus error while a mapped stage is read writes: the message is made before the file is
// mapped, as a signal handler may not allocate.
std::string shrunkStageMessage;

// Only write and _exit are called, as both are allowed in a signal handler. Returning instead
// would repeat the faulting read.
void OnBusError(int) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, shrunkStageMessage.data(), shrunkStageMessage.size());
    ::_exit(1);
}

} // namespace

void PrintMessage(std::string_view message) {
    const std::string out = EscapedMessage(message);
    std::fwrite(out.data(), 1, out.size(), stderr);
}

// The flush belongs to the check: output is buffered, so a full disk may show only when the buffer
// is written out.
void PrintOutput(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw Error(std::string("Cannot write standard output: ") + std::strerror(errno));
}

std::string ReadStage(const std::string& path) { return ReadStageText(path); }

namespace {

// A file that shrinks while it is mapped ends the program with a message instead of a crash.
void NameShrinkingFile(const std::string& path) {
    // The message must be complete before the handler is installed. The handler stays in place for
    // the rest of the run and reports the path of the latest call.
    shrunkStageMessage = EscapedMessage("Cannot read " + path + ": the file shrank while it was read");
    struct sigaction action {};
    action.sa_handler = OnBusError;
    ::sigaction(SIGBUS, &action, nullptr);
}

} // namespace

StageView ViewStage(const std::string& path) {
    // Must come before the view is made, since its constructor may already read mapped pages.
    NameShrinkingFile(path);
    return StageView(path);
}

StageView MapStage(const std::string& path) {
    NameShrinkingFile(path);
    return StageView(path, StageView::Unchecked{});
}

MessageTable TakeMessages(Args& args) {
    MessageTable messages;
    // The defaults go in first and the chosen language is stored over them. A language that is not
    // a number is a usage error, while a failure to read the language file passes to the caller.
    messages.FillDefaults();
    std::string language;
    if (args.Option("--language", language)) {
        int languageIndex = 0;
        try {
            languageIndex = StrToInt(language);
        } catch (const Error&) {
            args.Fail();
        }
        const std::string& folder = args.LanguageFolder();
        StoreMessages(ReadLanguage(folder.empty() ? LanguageFilePath() : LanguageFilePath(folder), languageIndex),
                      messages);
    }
    return messages;
}

Output TakeOutput(Args& args) {
    Output output;
    const bool named = args.Option("-o", output.out);
    output.inPlace = args.Flag("--in-place");
    // named tells an empty file name from a missing option: without it, -o with an empty name
    // would quietly write to standard output.
    if (named && (output.out.empty() || output.inPlace)) args.Fail();
    return output;
}

void WriteDocument(const Output& output, const std::string& file, std::string_view document) {
    if (output.inPlace) {
        WriteFileAtomically(file, document);
    } else if (!output.out.empty()) {
        WriteFileAtomically(output.out, document);
    } else {
        PrintOutput(document);
    }
}

int FinishEdit(const EditResult& result, const Output& output, const std::string& file, const std::string& document) {
    // Raised before any writing, so a refused edit leaves the files as they were.
    if (result.message) throw Error(*result.message);
    // An edit that changed nothing leaves the file untouched when working in place. For -o or
    // standard output the unchanged document is still written, so that the next program in a pipe
    // gets its input.
    if (result.Changed() || !output.inPlace) WriteDocument(output, file, result.document.value_or(document));
    return 0;
}

PictureSize ParsePictureSize(const std::string& text, const Args& args) {
    // Two bitmaps of this size are held at once (4 bytes a pixel): at most 2 GiB.
    constexpr int kMaxSide = 16384;
    constexpr long kMaxPixels = 256000000;
    const std::size_t x = text.find('x');
    if (x == std::string::npos) args.Fail();
    // "800x600" splits at index 3 into 800 and 600.
    const PictureSize size{StrToInt(text.substr(0, x)), StrToInt(text.substr(x + 1))};
    if (size.width < 1 || size.height < 1) args.Fail();
    // Both limits are needed: 16384x16384 passes the side limit but has 268435456 pixels and is
    // refused, while 16000x16000 has exactly 256000000 and is accepted. Testing the sides first
    // keeps the product small.
    if (size.width > kMaxSide || size.height > kMaxSide || static_cast<long>(size.width) * size.height > kMaxPixels) {
        throw Error("The chart size " + text + " exceeds " + std::to_string(kMaxSide) +
                    " pixels a side or 256 megapixels in all");
    }
    return size;
}

} // namespace qex::cli
