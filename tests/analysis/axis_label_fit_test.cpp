/*
 * Tests how scale labels become an axis. One table covers turning a label's text into a number and
 * a unit, the others fitting labels with pixel positions to one line, returned as two references
 * and a count of agreeing labels. In the fit tables three labels must agree before a line is
 * accepted. Each row runs under its own trace, so a failure names the row it came from.
 */
#include <gtest/gtest.h>

#include "analysis/axis_label_fit.h"

namespace qex::analysis {
namespace {

TEST(ReadLabelNumber, ReadsTheWaysProfilesPrintTheirScales) {
    struct Case {
        const char* text;
        std::optional<double> value;
        LabelUnit unit;
    };
    // A single separator before three digits groups thousands, so 1.200 reads 1200, unless only a
    // 0 stands before it, so 0.500 is one half. With one or two digits after it, it is a decimal
    // mark, as in 12,5.
    const Case cases[] = {
        {"50", 50, LabelUnit::None},
        {" km 50 ", 50, LabelUnit::Kilometre},
        {"50 km", 50, LabelUnit::Kilometre},
        {"50km", 50, LabelUnit::Kilometre},
        {"KM 120", 120, LabelUnit::Kilometre},
        {"1200 m", 1200, LabelUnit::Metre},
        {"-50 m", -50, LabelUnit::Metre},
        {"1.200", 1200, LabelUnit::None},
        {"1,200 m", 1200, LabelUnit::Metre},
        {"12.000", 12000, LabelUnit::None},
        {"1.200.500", 1200500, LabelUnit::None},
        {"12.5 km", 12.5, LabelUnit::Kilometre},
        {"12,5", 12.5, LabelUnit::None},
        {"0.500", 0.5, LabelUnit::None},
        {"1200.25", 1200.25, LabelUnit::None},
        {"", std::nullopt, LabelUnit::None},
        {"km", std::nullopt, LabelUnit::None},
        {"Summit 1200 m", std::nullopt, LabelUnit::None},
        {"12a", std::nullopt, LabelUnit::None},
        {"1.2.3", std::nullopt, LabelUnit::None},
        {"1.200,5", std::nullopt, LabelUnit::None},
        {"12.", std::nullopt, LabelUnit::None},
        {".5", std::nullopt, LabelUnit::None},
        {"mile 5", std::nullopt, LabelUnit::None},
        {"1234567890", std::nullopt, LabelUnit::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LabelNumber> n = ReadLabelNumber(c.text);
        // A mismatch ends the test here, so below this line both optionals are set or both are
        // empty, and the dereferences hold.
        ASSERT_EQ(n.has_value(), c.value.has_value());
        if (!n) continue;
        EXPECT_EQ(n->value, *c.value);
        EXPECT_EQ(n->unit, c.unit);
    }
}

std::vector<AxisReference> Labels(std::initializer_list<AxisReference> l) { return l; }

TEST(FitAxisLabels, FitsTheLineAndLeavesMisreadLabelsOut) {
    struct Case {
        const char* name;
        std::vector<AxisReference> labels;
        int direction;
        std::size_t agreeing;
        AxisReference low, high;
    };
    // The jitter row is a least-squares line: around the means 50 and 190 px the slope is 6020 /
    // 2000 = 3.01 px per unit, which puts 20 at 99.7 px and 80 at 280.3 px. In the row with 68,
    // the others' 3 px per unit would put that value at 244 px, not 220.
    const Case cases[] = {
        {"three labels fix the line", Labels({{100, 20}, {160, 40}, {220, 60}}), 1, 3, {100, 20}, {220, 60}},
        {"labels in any order, jitter averaged",
         Labels({{221, 60}, {100, 20}, {159, 40}, {280, 80}}),
         1,
         4,
         {99.7, 20},
         {280.3, 80}},
        {"a 0 read as 8 is left out", Labels({{100, 20}, {160, 40}, {220, 68}, {280, 80}}), 1, 3, {100, 20}, {280, 80}},
        {"a dropped digit is left out",
         Labels({{400, 500}, {300, 1000}, {200, 150}, {100, 2000}}),
         -1,
         3,
         {400, 500},
         {100, 2000}},
        {"the altitude runs upward", Labels({{400, 0}, {300, 500}, {200, 1000}}), -1, 3, {400, 0}, {200, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisFit fit = FitAxisLabels(c.labels, c.direction);
        ASSERT_EQ(fit.fault, AxisFitFault::None);
        EXPECT_EQ(fit.agreeing, c.agreeing);
        // The pixel lies on the fitted line and gets a small margin; the value is a label's own
        // and must match exactly.
        EXPECT_NEAR(fit.references[0].pixel, c.low.pixel, 0.05);
        EXPECT_EQ(fit.references[0].value, c.low.value);
        EXPECT_NEAR(fit.references[1].pixel, c.high.pixel, 0.05);
        EXPECT_EQ(fit.references[1].value, c.high.value);
    }
}

TEST(FitAxisLabels, RefusesLabelsThatFixNoScale) {
    struct Case {
        const char* name;
        std::vector<AxisReference> labels;
        int direction;
        AxisFitFault fault;
    };
    // In the row with 226 px, the line through the outer labels passes 163 px at 40, 3 px from the
    // label there. The accepted jitter row stays within about 1 px.
    const Case cases[] = {
        {"no label", {}, 1, AxisFitFault::TooFewLabels},
        {"two labels, whatever they read", Labels({{100, 20}, {160, 40}}), 1, AxisFitFault::TooFewLabels},
        {"one value twice", Labels({{100, 20}, {160, 20}, {220, 20}}), 1, AxisFitFault::NoAgreement},
        {"one column twice", Labels({{100, 20}, {100, 40}, {160, 60}}), 1, AxisFitFault::NoAgreement},
        {"running the wrong way", Labels({{220, 20}, {160, 40}, {100, 60}}), 1, AxisFitFault::NoAgreement},
        {"of three, each 3 px off the others' line", Labels({{100, 20}, {160, 40}, {226, 60}}), 1,
         AxisFitFault::NoAgreement},
        {"three that no three agree on", Labels({{100, 20}, {160, 40}, {250, 60}}), 1, AxisFitFault::NoAgreement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitAxisLabels(c.labels, c.direction).fault, c.fault);
    }
}

} // namespace
} // namespace qex::analysis
