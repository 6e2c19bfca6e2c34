// A widget made under its role name, by which the captions table, the tests and the drops find it.
#pragma once

#include <QWidget>

namespace qex {

template <typename Widget>
Widget* Named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace qex
