/*
 * Lists the stage files beside a typed path and moves a selection through them. Entries repeat the
 * folder exactly as typed, so they can be compared with the path text directly. The caller keeps
 * the last folder and the current selection between calls.
 */
#include "io/profile_folder.h"

#include <QString>
#include <algorithm>
#include <filesystem>

namespace qex {
namespace {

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

} // namespace

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

FolderList ListProfileFolder(const std::string& pathText) {
    FolderList list;
    const std::string folder = FolderPart(pathText);
    std::error_code error;
    std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
    if (error) {
        list.failed = true;
        return list;
    }
    std::vector<ListedName> names;
    for (; entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().native();
        // Braced initialisers are evaluated left to right, so the upper-case form is made before
        // name is moved from.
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
    // Follows even when the listing failed, so an unreachable folder is not searched again until
    // the typed folder changes.
    lastFolder = std::move(folder);
    return list;
}

StepResult StepSelection(const std::vector<std::string>& entries, int selected, int step) {
    // From no selection (-1) a step of 1 lands on entry 0, while a step of -1 gives -2 and empties
    // the text.
    const long index = static_cast<long>(selected) + step;
    if (index < 0 || index >= static_cast<long>(entries.size())) return {-1, {}};
    return {static_cast<int>(index), entries[static_cast<std::size_t>(index)]};
}

} // namespace qex
