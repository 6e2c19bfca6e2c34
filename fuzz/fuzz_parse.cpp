// Any bytes as a document: the parse and the route measure never crash, hang or misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/profile_parser.h"
#include "model/route_measure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qex::Profile state; // free slots keep stale values across runs, as in the editor
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    qex::ParseProfile(state, document);
    qex::MeasureRoute(state, document);
    const int n = state.Cumulative.Count;
    if (n > qex::kMaxSections || !qex::IsFree(state.SectionTable[qex::kMaxSections])) __builtin_trap();
    return 0;
}
