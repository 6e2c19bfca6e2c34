/*
 * Finds the language file and reads from it the list of languages and the texts of one of them.
 * ReadLanguage leaves the parsed file in the Language it returns, and Text looks each string up
 * there when asked. StoreMessages copies them into a message table.
 */
#include "io/language.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "io/ini_file.h"

namespace qex {

std::string LanguageFilePath(const std::string& executableFolder, const std::string& dataFolder) {
    const std::string portable = executableFolder + kLanguageFileName;
    std::error_code error;
    return std::filesystem::is_regular_file(portable, error) ? portable : dataFolder + kLanguageFileName;
}

std::string LanguageFilePath(const std::string& programFolder) {
    return LanguageFilePath(programFolder, QEX_DATA_DIR "/");
}

Language ReadLanguage(const std::string& languageFile, std::int32_t languageIndex) {
    auto ini = std::make_shared<const IniFile>(languageFile, IniFile::Text::Utf8);
    Language language;
    // Only the upper end is bounded; a negative count skips the loop and leaves names empty.
    const std::int32_t count = std::min(ini->ReadInteger("general", "NumLanguages", 2), kMaxLanguages);
    for (std::int32_t i = 0; i < count; ++i) {
        language.names.push_back(ini->ReadString("general", "lang" + std::to_string(i), "ERROR"));
    }
    if (languageIndex >= 0 && languageIndex < count) language.selected = languageIndex;
    // The index is used unchecked: with 2 languages and index 7, selected stays -1, yet texts come
    // from "lang7" if the file has it.
    language.section_ = "lang" + std::to_string(languageIndex);
    language.ini_ = std::move(ini);
    return language;
}

std::string Language::Text(int number, std::string_view fallback) const {
    if (ini_) return ini_->ReadString(section_, "str" + std::to_string(number), fallback);
    std::string text(fallback);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void StoreMessages(const Language& language, MessageTable& messages) {
    for (int number = kFirstMessage; number <= kLastMessage; ++number) {
        const char* fallback = DefaultMessage(number);
        // Numbers with an empty default leave their table entry untouched.
        if (*fallback != '\0') messages[static_cast<MessageKey>(number)] = language.Text(number, fallback);
    }
}

} // namespace qex
