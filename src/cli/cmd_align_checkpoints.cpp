/*
 * Runs the checkpoint alignment as a command: arguments are settled before the stage is read, an
 * error message is raised ahead of any notice, and FinishEdit gets the original text along with
 * the result.
 */
#include "cli/cli_common.h"
#include "edit/align_checkpoints.h"

namespace qex::cli {

int RunAlignCheckpoints(Args& args) {
    const Output output = TakeOutput(args);
    // Unlike the other edit commands, this one needs -o or --in-place and does not fall back to
    // standard output.
    if (output.out.empty() && !output.inPlace) args.Fail();
    const bool addMissing = args.Flag("--add-missing");
    const MessageTable messages = TakeMessages(args);
    const std::string file = args.Positional();
    args.Done();
    const std::string document = ReadStage(file);
    const CheckpointAlignment alignment = AlignCheckpoints(document, messages, addMissing);
    if (alignment.edit.message) throw Error(*alignment.edit.message);
    if (!alignment.notice.empty()) PrintMessage(alignment.notice);
    return FinishEdit(alignment.edit, output, file, document);
}

} // namespace qex::cli
