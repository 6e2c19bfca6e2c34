/*
 * Chooses where the settings file lies and carries a Settings value to and from it through
 * IniFile. ReadSettings passes each field's default as the fallback, so a file lacking some keys
 * still gives a full set. WriteSettings makes the folder first, then stores key by key. A field
 * lasts from one run to the next only if both functions name it with the same key.
 */
#include "io/settings.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "io/ini_file.h"
#include "io/path_text.h"
#include "model/extended.h"

namespace qex {

std::string HomeFolder() {
    const std::string home = PathOf(QDir::homePath());
    // A home folder of "/" must not become "//".
    return home.ends_with('/') ? home : home + "/";
}

Settings DefaultSettings() {
    Settings s;
    s.FileName = HomeFolder();
    return s;
}

std::string SettingsFilePath(const std::string& executableFolder, const std::string& configFolder) {
    std::string portable = executableFolder + kSettingsFileName;
    std::error_code error;
    if (std::filesystem::is_regular_file(portable, error) && ::access(portable.c_str(), W_OK) == 0) return portable;
    return configFolder + kSettingsFileName;
}

std::string SettingsFilePath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsFilePath(ExecutableFolder(), PathOf(config) + "/qex-profiler/");
}

Settings ReadSettings(const std::string& path) {
    // Opened in Bytes mode: converting a path to UTF-8 could make it name another file.
    const IniFile ini(path);
    const Settings d = DefaultSettings();
    Settings s;
    s.FileName = ini.ReadString(kSettingsSection, "FileName", d.FileName);
    s.SelLanguage = ini.ReadInteger(kSettingsSection, "SelLanguage", d.SelLanguage);
    s.ShowCheckpoints = ini.ReadBool(kSettingsSection, "ShowCheckpoints", d.ShowCheckpoints);
    s.FormLeft = ini.ReadInteger(kSettingsSection, "FormLeft", d.FormLeft);
    s.FormTop = ini.ReadInteger(kSettingsSection, "FormTop", d.FormTop);
    s.FormHeight = ini.ReadInteger(kSettingsSection, "FormHeight", d.FormHeight);
    s.FormWidth = ini.ReadInteger(kSettingsSection, "FormWidth", d.FormWidth);
    s.SlopeColours = ini.ReadBool(kSettingsSection, "SlopeColours", d.SlopeColours);
    s.FitChart = ini.ReadBool(kSettingsSection, "FitChart", d.FitChart);
    s.MapFlipY = ini.ReadBool(kSettingsSection, "MapFlipY", d.MapFlipY);
    s.DemFolder = ini.ReadString(kSettingsSection, "DemFolder", d.DemFolder);
    return s;
}

void WriteSettings(const std::string& path, const Settings& s) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare file name has an empty parent, the working folder, and needs none made.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        // is_directory may have set error for the missing folder; create_directories clears it on
        // success, so this sees the second call's result alone.
        if (error) throw Error("Unable to write to " + path + ": " + error.message());
    }
    // One object serves all the writes, so each builds on the text the one before it stored. A
    // second IniFile opened earlier on this path would write its older text back.
    IniFile ini(path);
    ini.WriteString(kSettingsSection, "FileName", s.FileName);
    ini.WriteInteger(kSettingsSection, "SelLanguage", s.SelLanguage);
    ini.WriteBool(kSettingsSection, "ShowCheckpoints", s.ShowCheckpoints);
    ini.WriteInteger(kSettingsSection, "FormLeft", s.FormLeft);
    ini.WriteInteger(kSettingsSection, "FormTop", s.FormTop);
    ini.WriteInteger(kSettingsSection, "FormHeight", s.FormHeight);
    ini.WriteInteger(kSettingsSection, "FormWidth", s.FormWidth);
    ini.WriteBool(kSettingsSection, "SlopeColours", s.SlopeColours);
    ini.WriteBool(kSettingsSection, "FitChart", s.FitChart);
    ini.WriteBool(kSettingsSection, "MapFlipY", s.MapFlipY);
    ini.WriteString(kSettingsSection, "DemFolder", s.DemFolder);
}

} // namespace qex
