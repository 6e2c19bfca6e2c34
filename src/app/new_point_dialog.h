// The new point dialog: appends a section by its end point or by its end altitude and slope.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qex {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Runs on OK with the dialog's fields; true closes the dialog. On an error or a message the
    // dialog stays open with its fields as typed.
    std::function<bool()> OnOk;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* ed_distance;
    QLineEdit* ed_height;
    QPushButton* BitBtn1;
    QLabel* Label3;
    QLineEdit* ed_slope;
    QPushButton* BitBtn2;
    QLabel* Label4;

private:
    void BitBtn1Click();
};

} // namespace qex
