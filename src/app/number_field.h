// A line edit for a number: the field's text is checked against the number rules as it is
// typed, and a text that does not convert is marked and explained beside the field.
#pragma once

#include <QLineEdit>

class QLabel;

namespace qex {

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    enum class Rule {
        Decimal,      // decimal comma or point
        DecimalPoint, // decimal point only
        Integer,
    };
    // emptyAllowed: an empty field is no error (it asks for a mode of its own).
    NumberField(const QString& name, const QString& text, Rule rule, bool emptyAllowed, QWidget* parent);

    // Shows the conversion message of a text that does not convert; hidden otherwise. The
    // page places it beside the field.
    QLabel* ErrorLabel() const { return error_; }
    bool Valid() const { return problem_.isEmpty(); }
    // The text as the number rules read it (a decimal comma as a point); valid only when Valid().
    QString Number() const;

private:
    void Check();

    Rule rule_;
    bool emptyAllowed_;
    QLabel* error_;
    QString problem_;
};

} // namespace qex
