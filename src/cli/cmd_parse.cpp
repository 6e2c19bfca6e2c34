#include "cli/cli_common.h"
#include "cli/parse_json.h"
#include "model/profile_parser.h"

namespace qex::cli {

int RunParse(Args& args) {
    const std::string file = args.Positional();
    args.Done();
    Profile profile;
    ParseProfile(profile, ViewStage(file).Text());
    PrintOutput(ParseJson(profile));
    return 0;
}

} // namespace qex::cli
