#include "app/handler_guard.h"

#include <QMessageBox>
#include <QString>
#include <exception>

#include "model/extended.h"

namespace qex {
namespace {

int handlerDepth = 0;

void ShowRealErrorBox(QWidget* parent, const std::string& message) {
    ModalScope modal;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Qex-Profiler"),
                    QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok, parent);
    box.exec();
}

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter = ShowRealErrorBox;
    return presenter;
}

struct DepthStep {
    DepthStep() { ++handlerDepth; }
    ~DepthStep() { --handlerDepth; }
};

} // namespace

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

void SetErrorPresenter(ErrorPresenter presenter) {
    Presenter() = presenter ? std::move(presenter) : ErrorPresenter(ShowRealErrorBox);
}

void ShowErrorBox(QWidget* parent, const std::string& message) { Presenter()(parent, message); }

void RunHandler(QWidget* parent, const std::function<void()>& handler) {
    const bool outermost = handlerDepth == 0;
    std::string message;
    try {
        DepthStep step;
        handler();
        return;
    } catch (const std::exception& e) {
        if (!outermost) throw;
        message = e.what();
    }
    ShowErrorBox(parent, message);
}

ModalScope::ModalScope() : savedDepth_(handlerDepth) { handlerDepth = 0; }
ModalScope::~ModalScope() { handlerDepth = savedDepth_; }

} // namespace qex
