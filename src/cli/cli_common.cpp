#include "cli/cli_common.h"

#include <cstdio>

#include "io/atomic_file.h"
#include "io/language.h"
#include "model/line_breaks.h"
#include "model/number_text.h"

namespace qex::cli {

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
            if (it + 1 == args_.end()) Fail();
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
        const bool option = it->size() > 1 && (*it)[0] == '-' && !((*it)[1] >= '0' && (*it)[1] <= '9') && (*it)[1] != '.';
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

std::string ReadStage(const std::string& path) { return NormaliseLineBreaks(ReadFileBytes(path)); }

MessageTable TakeMessages(Args& args) {
    MessageTable messages;
    messages.FillDefaults();
    std::string language;
    if (args.Option("--language", language)) {
        int languageIndex = 0;
        try {
            languageIndex = StrToInt(language);
        } catch (const Error&) {
            args.Fail();
        }
        StoreMessages(ReadLanguage(LanguageFilePath(), languageIndex), messages);
    }
    return messages;
}

Output TakeOutput(Args& args) {
    Output output;
    args.Option("-o", output.out);
    output.inPlace = args.Flag("--in-place");
    if (output.inPlace && !output.out.empty()) args.Fail();
    return output;
}

void WriteDocument(const Output& output, const std::string& file, std::string_view document) {
    if (output.inPlace) {
        WriteFileAtomically(file, document);
    } else if (!output.out.empty()) {
        WriteFileAtomically(output.out, document);
    } else {
        std::fwrite(document.data(), 1, document.size(), stdout);
        std::fflush(stdout);
    }
}

} // namespace qex::cli
