// The gradient classes that colour the profile, from steep descent to very steep climbing.
#pragma once

namespace qex::analysis {

// Boundaries belong to the steeper class above them: 3 % is already Moderate.
enum class GradientClass { Descent, Easy, Moderate, Hard, Steep, VerySteep };
inline constexpr int kGradientClasses = 6;

// [percent] below -4, -4 up to 3, 3 up to 6, 6 up to 9, 9 up to 12, 12 and more.
inline GradientClass ClassOfGradient(double percent) {
    if (percent < -4) return GradientClass::Descent;
    if (percent < 3) return GradientClass::Easy;
    if (percent < 6) return GradientClass::Moderate;
    if (percent < 9) return GradientClass::Hard;
    if (percent < 12) return GradientClass::Steep;
    return GradientClass::VerySteep;
}

} // namespace qex::analysis
