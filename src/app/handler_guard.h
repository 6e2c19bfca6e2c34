// The window's default error handler: every event handler runs inside RunHandler.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace qex {

// The text the error box shows: a "." is appended when the last character's code lies above ".".
std::string ErrorBoxText(const std::string& message);

// Shows the error box: error icon, OK button, caption "Qex-Profiler". Replaceable so that
// headless tests can record the messages instead of answering a modal box.
using ErrorPresenter = std::function<void(QWidget* parent, const std::string& message)>;
void SetErrorPresenter(ErrorPresenter presenter);
void ShowErrorBox(QWidget* parent, const std::string& message);

// Runs an event handler. An error that leaves it ends the event and is shown by the error
// box. A handler that another handler raised synchronously (a text set from the program)
// lets the error pass on, so that the outer event ends as a whole.
void RunHandler(QWidget* parent, const std::function<void()>& handler);

// While a modal window runs its own loop, its events are outer events again.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    int savedDepth_;
};

} // namespace qex
