/*
 * Runs a window's handler and turns a standard exception from it into an error box. RunHandler
 * picks the message and ShowErrorBox passes it to the current presenter, which SetErrorPresenter
 * can replace.
 */
#include "app/handler_guard.h"

#include <QMessageBox>
#include <QString>
#include <exception>
#include <new>

#include "model/extended.h"

namespace qex {
namespace {

void ShowRealErrorBox(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Qex-Profiler"),
                    QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok, parent);
    box.exec();
}

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter = ShowRealErrorBox;
    return presenter;
}

} // namespace

std::string ErrorBoxText(const std::string& message) {
    // Adds a full stop when the last byte is above '.' in value: "Not found" gets one, "Done." and
    // "Stop!" stay. The unsigned cast makes UTF-8 bytes count as high.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

void SetErrorPresenter(ErrorPresenter presenter) {
    // An empty presenter brings back the real box, so the stored function can always be called.
    Presenter() = presenter ? std::move(presenter) : ErrorPresenter(ShowRealErrorBox);
}

void ShowErrorBox(QWidget* parent, const std::string& message) { Presenter()(parent, message); }

void RunHandler(QWidget* parent, const std::function<void()>& handler) {
    std::string message;
    try {
        handler();
        return;
    } catch (const std::bad_alloc&) {
        // The operation computed nothing into the document before it ran out of memory.
        message = kNotEnoughMemory;
    } catch (const std::exception& e) {
        message = e.what();
    }
    ShowErrorBox(parent, message);
}

} // namespace qex
