// The standard modal boxes and file dialogs of the main window.
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/main_window.h"

namespace qex {
namespace {

const QString kCaption = QStringLiteral("Qex-Profiler");

// Qt's static file dialogs return an empty path when the user cancels; callers get nullopt instead
// and need no test for emptiness.
std::optional<QString> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path;
}

} // namespace

// Fills the table of prompts through which questions reach the user. The functions capture nothing
// and get their parent window with each call, so the table can be copied freely. Each call blocks
// until the user has answered.
WindowPrompts WindowPrompts::Standard() {
    WindowPrompts p;
    p.message = [](QWidget* parent, const std::string& text) {
        QMessageBox::information(parent, kCaption, QString::fromStdString(text));
    };
    // Cancel is the default button, so a hasty Return does not overwrite; Escape counts as Cancel
    // too.
    p.confirmOverwrite = [](QWidget* parent, const std::string& question) {
        return QMessageBox::warning(parent, kCaption, QString::fromStdString(question),
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
    };
    p.unsavedChanges = [](QWidget* parent, const QString& question) {
        const auto answer =
            QMessageBox::question(parent, kCaption, question,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save) return Unsaved::Save;
        if (answer == QMessageBox::Discard) return Unsaved::Discard;
        // Dismissing the box with Escape also ends here, so that changes are dropped only on an
        // explicit Discard.
        return Unsaved::Cancel;
    };
    // Return answers yes, while Escape counts as the No button and gives false.
    p.breakLongLines = [](QWidget* parent, const QString& question) {
        return QMessageBox::question(parent, kCaption, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    };
    p.openStage = [](QWidget* parent, const QString& folder) {
        return Chosen(QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("xml-File (*.xml)")));
    };
    p.saveStageAs = [](QWidget* parent, const QString& folder) {
        // Built by hand because the static save function offers no default suffix: a typed "tour"
        // becomes "tour.xml". In save mode the dialog itself asks before an existing file is
        // chosen.
        QFileDialog dialog(parent, QString(), folder, QStringLiteral("xml-File (*.xml)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("xml"));
        // The type is spelled out because both returns of the lambda must have the same one; a
        // bare nullopt would not compile.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::optional<QString>();
        return Chosen(dialog.selectedFiles().first());
    };
    p.openPicture = [](QWidget* parent, const QString& current, const QString& filter) {
        // current may name a file; the dialog then opens in its folder with that file selected.
        return Chosen(QFileDialog::getOpenFileName(parent, QString(), current, filter));
    };
    p.openGpsTrack = [](QWidget* parent, const QString& folder) {
        return Chosen(
            QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("GPX, TCX (*.gpx *.tcx);;* (*)")));
    };
    p.openTerrainFolder = [](QWidget* parent, const QString& folder) {
        return Chosen(QFileDialog::getExistingDirectory(parent, QString(), folder));
    };
    p.savePicture = [](QWidget* parent, const QString& folder) {
        QFileDialog dialog(parent, QString(), folder, QStringLiteral("PNG (*.png);;SVG (*.svg)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("png"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::optional<QString>();
        return Chosen(dialog.selectedFiles().first());
    };
    return p;
}

} // namespace qex
