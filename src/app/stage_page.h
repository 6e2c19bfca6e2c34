// The Adjust stage page: the map route's shift and scaling, and the section randomiser.
#pragma once

#include <QWidget>

namespace qex {

class NumberField;

class StagePage : public QWidget {
    Q_OBJECT
public:
    explicit StagePage(QWidget* parent = nullptr);

signals:
    // The fields' texts as typed; the operations read them by the number rules.
    void ShiftClicked(const QString& x, const QString& y);
    void ScaleClicked(const QString& factor);
    void MultiplyClicked(const QString& sections, const QString& spread);

private:
    NumberField* shiftXField_;
    NumberField* shiftYField_;
    NumberField* scaleFactorField_;
    NumberField* spreadField_;
    NumberField* sectionCountField_;
};

} // namespace qex
