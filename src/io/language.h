// The UI texts of the selected language from Languages.ini, with German built-in defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/executable_folder.h"
#include "model/messages.h"

namespace qex {

inline constexpr const char* kLanguageFileName = "Languages.ini";

// Where the language file is read from: beside the executable when one is there (a portable
// copy), else the installed data folder's. Both folders end in a separator.
std::string LanguageFilePath(const std::string& executableFolder, const std::string& dataFolder);
// The same with programFolder (this program's own unless told) and the data folder it was
// installed with.
std::string LanguageFilePath(const std::string& programFolder = ExecutableFolder());

// A NumLanguages beyond this is taken as this many: a damaged file must not exhaust memory.
inline constexpr std::int32_t kMaxLanguages = 1000;

class IniFile;

// The language list and the texts of one language, by key: strN of section "lang<index>".
class Language {
public:
    std::vector<std::string> names; // language box entries, in order
    int selected = -1;              // LanguageIndex when it lies inside names, else -1

    // The text of key strN (UTF-8); fallback when the file, the section or the key is missing,
    // its trailing blanks dropped as the INI rules drop a default's. A language made without a
    // file (the built-in one) gives every fallback.
    std::string Text(int number, std::string_view fallback) const;

private:
    friend Language ReadLanguage(const std::string& languageFile, std::int32_t languageIndex);
    std::shared_ptr<const IniFile> ini_;
    std::string section_;
};

// Reads the language list of section general and the texts of section "lang<index>"; a
// missing file, section or key falls back to the defaults.
Language ReadLanguage(const std::string& languageFile, std::int32_t languageIndex);

// The texts of every message key (those with a built-in default) into messages.
void StoreMessages(const Language& language, MessageTable& messages);

} // namespace qex
