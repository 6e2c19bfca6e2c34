#include "cli/cli_common.h"
#include "cli/parse_json.h"
#include "model/profile_parser.h"

namespace qex::cli {

int RunParse(Args& args) {
    const std::string file = args.Positional();
    args.Done();
    // The mapped bytes are parsed before their line breaks are known to be CR LF, the parse's
    // pass over them checking its part; a stage that needs normalising is parsed anew.
    StageView stage = MapStage(file);
    CrLfCheck check;
    Profile profile;
    ParseProfile(profile, stage.Bytes(), check);
    if (!stage.Settle(check)) {
        profile = Profile{};
        ParseProfile(profile, stage.Text());
    }
    PrintOutput(ParseJson(profile));
    return 0;
}

} // namespace qex::cli
