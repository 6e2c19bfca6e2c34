// What an editing operation hands back to the window: a new document, a message, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qex {

// An operation computes its whole result before anything is applied, so a failure (a raised
// qex::Error) or a message leaves the document exactly as it was.
struct EditResult {
    std::optional<std::string> document; // the new text, to be applied as one change; none = unchanged
    std::optional<std::string> message;  // text for a plain message box; the document is then unchanged
    bool parseAndRedraw = false;         // run ParseProfile and DrawProfile once more after applying

    bool Changed() const { return document.has_value(); }
    static EditResult Message(std::string text) { return {std::nullopt, std::move(text), false}; }
};

} // namespace qex
