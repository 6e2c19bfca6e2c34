// The path box's folder list of stage files: listing, stepping with "+" and "-", and the
// test that rebuilds the list when the typed folder changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qex {

// The path up to and including its last "/"; empty when it holds none, which stands for the
// working folder.
std::string FolderPart(const std::string& path);

struct FolderList {
    std::vector<std::string> entries; // folder part + name of every entry ending in ".xml"
    int selected = -1;                // first entry equal to the path text; -1 for none
    bool failed = false;              // the folder could not be searched: show Messages[MsgFolderError]
};

// Every entry of the folder part of pathText whose name ends in exactly ".xml" (hidden files
// and sub-folders too), ordered by name ignoring case as Windows folders list them.
FolderList ListProfileFolder(const std::string& pathText);

// The folder-change test: when the folder part of pathText differs from LastFolder, the new
// list, and LastFolder follows; otherwise nothing (the list stays as it is).
std::optional<FolderList> FolderChangeTest(std::string& lastFolder, const std::string& pathText);

struct StepResult {
    int selected;     // -1 when the step leaves the list
    std::string text; // the new path text: the entry, or empty off either end
};

// "+" (step 1) and "-" (step -1) from the current selection, without a range check:
// off either end nothing is selected and the path text is emptied.
StepResult StepSelection(const std::vector<std::string>& entries, int selected, int step);

} // namespace qex
