// The window's default error handler: every event handler runs inside RunHandler.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace qex {

// The error box's text when an event handler ran out of memory.
inline constexpr const char* kNotEnoughMemory = "Not enough memory for this action";

// The text the error box shows: a "." is appended when the last character's code lies above ".".
std::string ErrorBoxText(const std::string& message);

// Shows the error box: error icon, OK button, caption "Qex-Profiler". Replaceable so that
// headless tests can record the messages instead of answering a modal box.
using ErrorPresenter = std::function<void(QWidget* parent, const std::string& message)>;
void SetErrorPresenter(ErrorPresenter presenter);
void ShowErrorBox(QWidget* parent, const std::string& message);

// Runs an event handler: an error that leaves it ends the event and is shown by the error box.
// Nothing is ever thrown out of it, so no error crosses a Qt signal; texts that the program
// sets are set under QSignalBlocker, with their handler called directly.
void RunHandler(QWidget* parent, const std::function<void()>& handler);

} // namespace qex
