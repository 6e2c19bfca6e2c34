// The UI texts of the selected language from Languages.ini, with German built-in defaults.
#pragma once

#include <cstdint>
#include <string>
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

// One key strN of a language section.
struct LanguageKey {
    int number;           // N of strN
    const char* window;   // object name of the window holding the target; nullptr for a message
    const char* target;   // object name of the control whose caption it is (the window's own name: its
                          // title); nullptr: Messages[number]
    std::string fallback; // built-in German text (UTF-8), trailing blanks still on
};

// Every key in the order it is read: the control captions and the read-out and click
// messages, then each further message that has a built-in default.
const std::vector<LanguageKey>& LanguageKeys();

struct LanguageText {
    const LanguageKey* key;
    std::string text; // UTF-8
};

struct Language {
    std::vector<std::string> names;  // language box entries, in order
    int selected = -1;               // LanguageIndex when it lies inside names, else -1
    std::vector<LanguageText> texts; // one per LanguageKeys() entry, in that order
};

// The built-in German texts, trailing blanks dropped as the INI rules drop a default's: the
// captions the windows are made with and the texts without a language file.
Language BuiltInLanguage();

// Reads the language list of section general and the texts of section "lang<index>"; a
// missing file, section or key falls back to the defaults.
Language ReadLanguage(const std::string& languageFile, std::int32_t languageIndex);

// The message texts of language into Messages.
void StoreMessages(const Language& language, MessageTable& messages);

} // namespace qex
