/*
 * Converts the field's text whenever the edit reports a change and keeps the error message in
 * problem_, where empty means valid. Tooltip, text colour and error label are all set from that
 * one string, so they agree with Valid().
 */
#include "app/number_field.h"

#include <QLabel>

#include "model/extended.h"
#include "model/number_text.h"

namespace qex {

// The label is a child of the field's parent, not of the field, so a page can lay it out on its
// own.
NumberField::NumberField(const QString& name, const QString& text, Rule rule, bool emptyAllowed, QWidget* parent)
    : QLineEdit(text, parent), rule_(rule), emptyAllowed_(emptyAllowed), error_(new QLabel(parent)) {
    setObjectName(name);
    error_->setObjectName(name + QStringLiteral("Error"));
    error_->setStyleSheet(QStringLiteral("color: #b00000;"));
    error_->setWordWrap(true);
    error_->hide();
    connect(this, &QLineEdit::textChanged, this, [this] { Check(); });
    // The starting text was set before the connection, so it is checked by hand.
    Check();
}

QString NumberField::Number() const {
    QString number = text();
    if (rule_ == Rule::Decimal) number.replace(QLatin1Char(','), QLatin1Char('.'));
    return number;
}

void NumberField::Check() {
    problem_.clear();
    if (!(emptyAllowed_ && text().isEmpty())) {
        // The message quotes the text as typed.
        const auto convert = [this](const std::string& number) {
            if (rule_ == Rule::Integer) {
                StrToInt(number);
            } else {
                StrToFloat(number);
            }
        };
        try {
            convert(Number().toStdString());
        } catch (const Error&) {
            // Converted again only for the message: under Rule::Decimal "1,x" is first tried as
            // "1.x", and the second try lets the error quote "1,x".
            try {
                convert(text().toStdString());
            } catch (const Error& asTyped) {
                problem_ = QString::fromStdString(asTyped.what());
            }
        }
    }
    setToolTip(problem_);
    setStyleSheet(problem_.isEmpty() ? QString() : QStringLiteral("QLineEdit { color: #b00000; }"));
    error_->setText(problem_);
    error_->setVisible(!problem_.isEmpty());
}

} // namespace qex
