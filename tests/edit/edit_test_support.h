// Small helpers shared by the editing tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/profile_parser.h"
#include "model/profile_state.h"

namespace qex::test {

// The shared state as the window holds it for document: messages and the parse.
inline ProfileState StateFor(std::string_view document) {
    ProfileState state;
    state.Messages.FillDefaults();
    ParseProfile(state, document);
    return state;
}

// Each line followed by CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

} // namespace qex::test
