#include "io/stage_file.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "io/atomic_file.h"
#include "io/file_read.h"
#include "model/line_breaks.h"

namespace qex {

bool IsExistingFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadStageText(const std::string& path) { return NormaliseLineBreaks(ReadRegularFile(path)); }

StageView::StageView(const std::string& path) : file_(path) {
    if (!CrLfBreaksOnly(file_.Bytes())) Normalise();
}

StageView::StageView(const std::string& path, Unchecked) : file_(path) {}

void StageView::Normalise() { normalised_ = NormaliseLineBreaks(file_.Bytes()); }

std::optional<LoadedStage> LoadStage(const std::string& path) {
    if (!IsExistingFile(path)) return std::nullopt;
    // Stamped before the read: a change made while the file is read then shows at the save.
    const FileStamp stamp = StampOf(path);
    return LoadedStage{ReadStageText(path), stamp};
}

void ApplyLoadedStage(Profile& profile, FileStamp& profileFileStamp, const LoadedStage& stage) {
    profileFileStamp = stage.stamp;
    profile.CheckpointSection.fill(0);
    // A fresh start's table: a section whose slope does not convert keeps the slope its slot
    // had, which must not come from the stage open before.
    profile.SectionTable.fill(SectionRecord{});
}

SaveOutcome WriteStage(FileStamp& profileFileStamp, const std::string& path, std::string_view document,
                       const SaveQuestion& ask) {
    const bool readOnly = IsReadOnlyFile(path);
    if (readOnly && !ask(kReadOnlyQuestion)) return SaveOutcome::Declined;
    WriteFileAtomically(path, document, readOnly ? ReadOnlyFile::Replace : ReadOnlyFile::Refuse);
    profileFileStamp = StampOf(path);
    return SaveOutcome::Written;
}

SaveOutcome SaveStage(FileStamp& profileFileStamp, const std::string& path, std::string_view document,
                      const SaveQuestion& ask) {
    if (IsExistingFile(path)) {
        if (StampOf(path) != profileFileStamp && !ask(kExternalChangeQuestion)) return SaveOutcome::Declined;
    } else {
        // A new file: nothing is overwritten, so nothing is asked; its folder must be there.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            throw Error("Cannot write " + path + ": the folder " + folder.string() + " does not exist");
        }
    }
    return WriteStage(profileFileStamp, path, document, ask);
}

std::optional<std::string> CommandLineStage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    const std::string& first = arguments.front();
    if (!first.ends_with(".xml") || !IsExistingFile(first)) return std::nullopt;
    return first;
}

} // namespace qex
