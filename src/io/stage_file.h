// Moving the stage file between disk and the document: load, save with the external-change
// check, and the command-line test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_read.h"
#include "io/file_stamp.h"
#include "model/profile.h"

namespace qex {

inline constexpr const char* kExternalChangeQuestion = "Datei wurde ausserhalb geändert. Überschreiben?";
inline constexpr const char* kReadOnlyQuestion = "Datei ist schreibgeschützt. Trotzdem überschreiben?";

// A regular file (or a link to one) exists at path. Folders do not count, nor do devices and
// pipes, whose reading might never end.
bool IsExistingFile(const std::string& path);

// The stage file's text as every load reads it: the bytes of a regular file of at most
// kMaxStageBytes, every line break made CR LF. Raises the errors of ReadRegularFile.
std::string ReadStageText(const std::string& path);

// The same text for a reader that keeps nothing of it: the file's mapped bytes themselves when
// every line break is CR LF already (see MappedFile), else the normalised copy.
class StageView {
public:
    explicit StageView(const std::string& path);
    std::string_view Text() const { return normalised_ ? std::string_view(*normalised_) : file_.Bytes(); }

    // The file mapped, its line breaks not looked at yet: for a reader that checks those it
    // depends on as it reads the bytes. Normalise then makes Text() the normalised copy, for a
    // reader that found a break that is no CR LF.
    struct Unchecked {};
    StageView(const std::string& path, Unchecked);
    std::string_view Bytes() const { return file_.Bytes(); }
    void Normalise();

private:
    MappedFile file_;
    std::optional<std::string> normalised_;
};

struct LoadedStage {
    std::string text; // the file's bytes, every line break made CR LF
    FileStamp stamp;  // the file as it was read, for the save's external-change check
};

// Nothing when path names no existing file. Raises the errors of ReadStageText for a file that
// cannot be read; the caller's state is then untouched, so a later save still asks before
// overwriting.
std::optional<LoadedStage> LoadStage(const std::string& path);

// The other side of a load, to be done right before the text becomes the document: the
// file's stamp recorded, CheckpointSection emptied and SectionTable reset as at a
// fresh start for the parse that follows.
void ApplyLoadedStage(Profile& profile, FileStamp& profileFileStamp, const LoadedStage& stage);

enum class SaveOutcome { Written, Declined };

// Asks the user a question of the save (kExternalChangeQuestion, kReadOnlyQuestion); true for OK.
using SaveQuestion = std::function<bool(const char* question)>;

// Writes document to path; a read-only file only when ask(kReadOnlyQuestion) answers true.
// profileFileStamp (the file at its last load or save) then follows the written file. Raises
// "Cannot write <path>: <reason>" when the write fails (see WriteFileAtomically); the old file
// then stays whole and profileFileStamp keeps its value.
SaveOutcome WriteStage(FileStamp& profileFileStamp, const std::string& path, std::string_view document,
                       const SaveQuestion& ask);

// The save button: as WriteStage when the existing file's stamp still equals profileFileStamp,
// or when ask(kExternalChangeQuestion) answers true; a path that names no file yet is created
// without that question. Raises "Cannot write <path>: the folder <folder> does not exist".
SaveOutcome SaveStage(FileStamp& profileFileStamp, const std::string& path, std::string_view document,
                      const SaveQuestion& ask);

// The stage named on the command line (arguments without the program name): the first
// argument when it names an existing file ending in exactly ".xml".
std::optional<std::string> CommandLineStage(const std::vector<std::string>& arguments);

} // namespace qex
