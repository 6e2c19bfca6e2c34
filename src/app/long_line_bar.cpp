/*
 * Builds a tinted strip of wrapping text and a button, hidden at first; a click only emits
 * BreakClicked, leaving the action to the receiver.
 */
#include "app/long_line_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qex {

LongLineBar::LongLineBar(QWidget* parent) : QFrame(parent) {
    setObjectName("longLineBar");
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // Without this a child widget leaves its palette's Window colour unpainted.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
    colours.setColor(QPalette::WindowText, QColor(0x40, 0x30, 0x00));
    setPalette(colours);
    text_ = new QLabel(this);
    text_->setObjectName("longLineText");
    text_->setWordWrap(true);
    auto* breakButton = new QPushButton(this);
    breakButton->setObjectName("breakLinesButton");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(text_, 1);
    row->addWidget(breakButton);
    connect(breakButton, &QPushButton::clicked, this, &LongLineBar::BreakClicked);
    // Hidden explicitly, so showing the parent window does not reveal the bar.
    hide();
}

void LongLineBar::SetText(const QString& text) { text_->setText(text); }

} // namespace qex
