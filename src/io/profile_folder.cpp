#include "io/profile_folder.h"

#include <QString>
#include <algorithm>
#include <dirent.h>

namespace qex {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

// NTFS orders names by their upper-case UTF-16 units; the bytes decide between names that
// differ only in case, which a Linux folder can hold.
struct ListedName {
    QString upper;
    std::string name;
    bool operator<(const ListedName& other) const {
        const int order = QString::compare(upper, other.upper, Qt::CaseSensitive);
        return order != 0 ? order < 0 : name < other.name;
    }
};

class Dir {
public:
    explicit Dir(const std::string& folder) : dir_(::opendir(folder.empty() ? "." : folder.c_str())) {}
    ~Dir() { if (dir_) ::closedir(dir_); }
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

} // namespace

std::string FolderPart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return path.substr(0, i);
    }
    return {};
}

FolderList ListProfileFolder(const std::string& pathText) {
    FolderList list;
    const std::string folder = FolderPart(pathText);
    const Dir dir(folder);
    if (!dir.get()) {
        list.failed = true;
        return list;
    }
    std::vector<ListedName> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name.ends_with(".xml")) names.push_back({QString::fromUtf8(name).toUpper(), std::move(name)});
    }
    std::sort(names.begin(), names.end());
    for (const ListedName& n : names) list.entries.push_back(folder + n.name);
    const auto match = std::find(list.entries.begin(), list.entries.end(), pathText);
    if (match != list.entries.end()) list.selected = static_cast<int>(match - list.entries.begin());
    return list;
}

std::optional<FolderList> FolderChangeTest(std::string& lastFolder, const std::string& pathText) {
    std::string folder = FolderPart(pathText);
    if (folder == lastFolder) return std::nullopt;
    FolderList list = ListProfileFolder(pathText);
    lastFolder = std::move(folder);
    return list;
}

StepResult StepSelection(const std::vector<std::string>& entries, int selected, int step) {
    const long index = static_cast<long>(selected) + step;
    if (index < 0 || index >= static_cast<long>(entries.size())) return {-1, {}};
    return {static_cast<int>(index), entries[static_cast<std::size_t>(index)]};
}

} // namespace qex
