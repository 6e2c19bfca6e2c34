#include "io/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "io/ini_file.h"

namespace qex {

std::string ExecutableFolder() {
    // The CLI runs without a QCoreApplication; the kernel names its executable then.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
    return QFile::encodeName(folder).toStdString() + "/";
}

std::string HomeFolder() {
#ifdef _WIN32
    return "C:\\";
#else
    const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
    return home.ends_with('/') ? home : home + "/";
#endif
}

Settings DefaultSettings() {
    Settings s;
    s.FileName = HomeFolder();
    return s;
}

Settings ReadSettings(const std::string& path) {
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
    return s;
}

void WriteSettings(const std::string& path, const Settings& s) {
    IniFile ini(path);
    ini.WriteString(kSettingsSection, "FileName", s.FileName);
    ini.WriteInteger(kSettingsSection, "SelLanguage", s.SelLanguage);
    ini.WriteBool(kSettingsSection, "ShowCheckpoints", s.ShowCheckpoints);
    ini.WriteInteger(kSettingsSection, "FormLeft", s.FormLeft);
    ini.WriteInteger(kSettingsSection, "FormTop", s.FormTop);
    ini.WriteInteger(kSettingsSection, "FormHeight", s.FormHeight);
    ini.WriteInteger(kSettingsSection, "FormWidth", s.FormWidth);
}

} // namespace qex
