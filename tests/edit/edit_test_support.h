// Small helpers shared by the editing tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/profile.h"
#include "model/profile_parser.h"

namespace qex::test {

// The profile as the window holds it for document.
inline Profile ProfileFor(std::string_view document) {
    Profile profile;
    ParseProfile(profile, document);
    return profile;
}

// The built-in German messages.
inline const MessageTable& GermanMessages() {
    static const MessageTable messages = [] {
        MessageTable m;
        m.FillDefaults();
        return m;
    }();
    return messages;
}

// Each line followed by CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

} // namespace qex::test
