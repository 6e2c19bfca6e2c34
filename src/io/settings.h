// The settings kept from one run to the next in qex_profiler.ini.
#pragma once

#include <cstdint>
#include <string>

#include "io/executable_folder.h"

namespace qex {

inline constexpr const char* kSettingsFileName = "qex_profiler.ini";
inline constexpr const char* kSettingsSection = "main";

struct Settings {
    std::string FileName;         // path box text; default the home folder, so nothing loads
    std::int32_t SelLanguage = 1; // LanguageIndex
    bool ShowCheckpoints = true;  // chk_showchk checked
    std::int32_t FormLeft = 0;    // main window outer bounds [screen px]
    std::int32_t FormTop = 0;
    std::int32_t FormHeight = 791;
    std::int32_t FormWidth = 1073;
    bool SlopeColours = false; // chk_slopecolours checked
    bool FitChart = false;     // chk_fitchart checked
    bool MapFlipY = false;     // the route map's y axis downward
    std::string DemFolder;     // of the SRTM height tiles the GPS import reads; empty: none
};

// The user's home folder followed by the separator.
std::string HomeFolder();

Settings DefaultSettings();

// Where the settings are kept: the qex_profiler.ini beside the executable when that file exists
// and may be written (a portable copy keeps working), else the one in configFolder. Both
// folders end in a separator. The file is read from the place it will be written to.
std::string SettingsFilePath(const std::string& executableFolder, const std::string& configFolder);
// The same with this program's folder and the user's configuration folder
// ($XDG_CONFIG_HOME/qex-profiler/).
std::string SettingsFilePath();

// Keys in the order FileName, SelLanguage, ShowCheckpoints, FormLeft, FormTop, FormHeight,
// FormWidth, SlopeColours, FitChart, MapFlipY, DemFolder; each missing or unreadable value keeps its default.
Settings ReadSettings(const std::string& path);

// The same keys in the same order, the file's folder created when missing; raises "Unable to
// write to <path>: <reason>" at the first key that cannot be written (the keys before it are stored).
void WriteSettings(const std::string& path, const Settings& settings);

} // namespace qex
