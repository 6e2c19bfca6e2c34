#include "cli/cli_common.h"
#include "cli/parse_json.h"
#include "model/profile_parser.h"

namespace qex::cli {

int RunParse(Args& args) {
    const std::string file = args.Positional();
    args.Done();
    // The mapped bytes are parsed before their line breaks are known to be CR LF, the parse's
    // pass over them checking the part it reads; a stage whose part needs normalising is
    // parsed anew.
    StageView stage = MapStage(file);
    Profile profile;
    bool readCrLfOnly = false;
    ParseProfile(profile, stage.Bytes(), readCrLfOnly);
    if (!readCrLfOnly) {
        stage.Normalise();
        profile = Profile{};
        ParseProfile(profile, stage.Text());
    }
    PrintOutput(ParseJson(profile));
    return 0;
}

} // namespace qex::cli
