#include "app/arrow_spin_box.h"

#include <algorithm>

namespace qex {
namespace {

// Far beyond any picture or chart size, so that a typed value is never cut.
constexpr int kTypedLimit = 99999;

} // namespace

ArrowSpinBox::ArrowSpinBox(const QString& name, int arrowMinimum, int arrowMaximum, int step, QWidget* parent)
    : QSpinBox(parent), arrowMinimum_(arrowMinimum), arrowMaximum_(arrowMaximum) {
    setObjectName(name);
    setRange(-kTypedLimit, kTypedLimit);
    setSingleStep(step);
    setValue(arrowMinimum);
    setGroupSeparatorShown(false); // a value of 1000 reads "1000", as the number rules read it
    setAccelerated(true);
}

void ArrowSpinBox::stepBy(int steps) {
    const long long next = static_cast<long long>(value()) + static_cast<long long>(steps) * singleStep();
    setValue(static_cast<int>(std::clamp<long long>(next, arrowMinimum_, arrowMaximum_)));
    selectAll();
}

QAbstractSpinBox::StepEnabled ArrowSpinBox::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() < arrowMaximum_) enabled |= StepUpEnabled;
    if (value() > arrowMinimum_) enabled |= StepDownEnabled;
    return enabled;
}

} // namespace qex
