/*
 * Turns command lines into edits of a stage's text. Each command takes its options first, then the
 * positional arguments, and calls Done so that leftovers are refused before the stage is read. The
 * edit functions work on the document in memory and return an EditResult, which FinishEdit raises
 * or writes. Inserting a point also needs the parsed profile, whereas shifting, scaling and
 * randomizing work from the text alone.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/chart_design.h"
#include "cli/cli_common.h"
#include "edit/insert_point.h"
#include "edit/new_point.h"
#include "edit/randomize_sections.h"
#include "edit/rewrite_coordinates.h"
#include "model/number_text.h"
#include "model/profile_parser.h"

namespace qex::cli {

namespace {

// Digits only, for offsets and seeds.
std::uint64_t Unsigned(Args& args, const std::string& text, std::uint64_t max) {
    // At most 19 digits: the largest, 9999999999999999999, still fits in 64 bits, so the sum below
    // cannot wrap before it is compared with max.
    if (text.empty() || text.size() > 19) args.Fail();
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') args.Fail();
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > max) args.Fail();
    return v;
}

// Splits a comma-separated list, keeping its order. An empty piece is a usage error, so "3,,5",
// "3," and an empty list are all refused.
std::vector<int> DrawList(Args& args, const std::string& text) {
    std::vector<int> draws;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // For the last piece comma is npos, and substr cuts the oversized count at the end of the
        // text. The limit of 1000000 keeps the cast to int exact.
        draws.push_back(static_cast<int>(Unsigned(args, text.substr(from, comma - from), 1000000)));
        if (comma == std::string::npos) return draws;
        from = comma + 1;
    }
}

} // namespace

int RunInsertPoint(Args& args) {
    const Output output = TakeOutput(args);
    const MessageTable messages = TakeMessages(args);
    std::string height = std::to_string(analysis::ChartDesign::kHeight);
    args.Option("--chart-height", height);
    // Declarators are initialised from left to right, so the arguments are taken in the order
    // FILE, X, Y.
    const std::string file = args.Positional(), x = args.Positional(), y = args.Positional();
    args.Done();
    const std::string document = ReadStage(file);
    Profile profile;
    ParseProfile(profile, document);
    return FinishEdit(InsertPointAt(document, profile, messages, StrToInt(x), StrToInt(y), StrToInt(height)), output,
                      file, document);
}

int RunNewPoint(Args& args) {
    const Output output = TakeOutput(args);
    const MessageTable messages = TakeMessages(args);
    NewPointFields fields;
    const bool distance = args.Option("--distance", fields.distance);
    const bool slope = args.Option("--slope", fields.slope);
    // The height is required, with exactly one of distance and slope: equal flags mean that both
    // or neither were given.
    if (!args.Option("--height", fields.height) || distance == slope) args.Fail();
    const std::string file = args.Positional();
    args.Done();
    const std::string document = ReadStage(file);
    Profile profile;
    ParseProfile(profile, document);
    return FinishEdit(InsertNewPoint(document, profile, messages, fields), output, file, document);
}

int RunShift(Args& args) {
    const Output output = TakeOutput(args);
    const MessageTable messages = TakeMessages(args);
    const std::string file = args.Positional(), vx = args.Positional(), vy = args.Positional();
    args.Done();
    const std::string document = ReadStage(file);
    return FinishEdit(ShiftStage(document, messages, vx, vy), output, file, document);
}

int RunScale(Args& args) {
    const Output output = TakeOutput(args);
    const MessageTable messages = TakeMessages(args);
    const std::string file = args.Positional(), factor = args.Positional();
    args.Done();
    const std::string document = ReadStage(file);
    return FinishEdit(ScaleStage(document, messages, factor), output, file, document);
}

int RunRandomize(Args& args) {
    const Output output = TakeOutput(args);
    const MessageTable messages = TakeMessages(args);
    std::string select, pieces, amplitude, seed, drawList;
    if (!args.Option("--select", select) || !args.Option("--pieces", pieces) || !args.Option("--amplitude", amplitude))
        args.Fail();
    const bool seeded = args.Option("--seed", seed);
    const bool listed = args.Option("--draws", drawList);
    // A seed and a fixed list would both decide the draws, so giving the two together is refused.
    if (seeded && listed) args.Fail();
    const std::string file = args.Positional();
    args.Done();

    const std::size_t colon = select.find(':');
    if (colon == std::string::npos) args.Fail();
    // "120:45" selects 45 bytes from offset 120. A second colon fails as a non-digit in the
    // length.
    const TextSelection selection{Unsigned(args, select.substr(0, colon), UINT32_MAX),
                                  Unsigned(args, select.substr(colon + 1), UINT32_MAX)};
    const std::string document = ReadStage(file);
    // Taking the base type lets the fixed and the random draws share one call.
    auto run = [&](DrawSource& draws) {
        return FinishEdit(RandomizeSections(document, messages, selection, pieces, amplitude, draws), output, file,
                          document);
    };
    if (listed) {
        FixedDraws draws(DrawList(args, drawList));
        return run(draws);
    }
    RandomDraws draws = seeded ? RandomDraws(static_cast<std::uint32_t>(Unsigned(args, seed, UINT32_MAX)))
                               : RandomDraws::SeededFromClock();
    return run(draws);
}

} // namespace qex::cli
