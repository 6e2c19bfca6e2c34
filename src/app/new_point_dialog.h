// The new point dialog: appends a section by its end point or by its end altitude and slope.
#pragma once

#include <QDialog>
#include <functional>

#include "edit/new_point.h"

class QDialogButtonBox;

namespace qex {

class NumberField;

class NewPointDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewPointDialog(QWidget* parent = nullptr);

    // Runs on OK with the dialog's fields; true closes the dialog. On an error or a message the
    // dialog stays open with its fields as typed.
    std::function<bool(const NewPointFields&)> OnOk;

    // The profile's end before the dialog opens: the height always, the distance unless the
    // user emptied it (the dialog then remembers the slope mode).
    void ShowEnd(const QString& distance, const QString& height);
    // Focuses the field at fault.
    void FocusField(NewPointField field);

private:
    void OkClicked();

    NumberField* distance_;
    NumberField* height_;
    NumberField* slope_;
    bool opened_ = false;
};

} // namespace qex
