/*
 * Turns the text of printed axis labels into numbers and fits one straight line, pixel against
 * value, through those labels that agree. ReadLabelNumber works on a shrinking view of the text:
 * blanks go first, then one unit word, then the sign, and what is left must be digits with
 * separators. FitAxisLabels tries the line through each pair of labels, keeps the largest set of
 * labels near such a line, refits to that set and checks the result again. A text that is no
 * number gives an empty optional, and a failed fit gives a fault in the result.
 */
#include "analysis/axis_label_fit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace qex::analysis {
namespace {

std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The unit's word at the text's start or end, taken off.
LabelUnit TakeUnit(std::string_view& t) {
    // "km" must be tried before "m": with "50 km" the shorter word would match first and leave "50
    // k", which is no number.
    for (const auto& [word, unit] : {std::pair{std::string_view("km"), LabelUnit::Kilometre},
                                     std::pair{std::string_view("m"), LabelUnit::Metre}}) {
        // The text must be longer than the word, so a lone "km" stays whole and fails later as a
        // number.
        if (t.size() > word.size() && EqualsNoCase(t.substr(t.size() - word.size()), word)) {
            t = Trimmed(t.substr(0, t.size() - word.size()));
            return unit;
        }
        // A leading word counts only when no letter follows: "m 50" and "m50" lose the unit, "mm
        // 50" keeps its text.
        if (t.size() > word.size() && EqualsNoCase(t.substr(0, word.size()), word) &&
            !std::isalpha(static_cast<unsigned char>(t[word.size()]))) {
            t = Trimmed(t.substr(word.size()));
            return unit;
        }
    }
    return LabelUnit::None;
}

// False for an empty text too, which callers rely on to refuse a missing number such as a lone
// "-".
bool Digits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Line {
    double a = 0, b = 0; // pixel = a + b value
    double At(double value) const { return a + b * value; }
};

// Indices into labels, ascending, of those at most kLabelTolerance pixels from the line, the limit
// itself included.
std::vector<std::size_t> Agreeing(const std::vector<AxisReference>& labels, const Line& line) {
    std::vector<std::size_t> in;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (std::fabs(line.At(labels[i].value) - labels[i].pixel) <= kLabelTolerance) in.push_back(i);
    return in;
}

// The indexed labels must hold at least two different values, otherwise svv is 0 and the slope is
// undefined. Values 0, 10, 20 at pixels 100, 131, 160 have means 10 and 130.33, svv 200 and svp
// 600, so b = 3 and a = 100.33.
Line LeastSquares(const std::vector<AxisReference>& labels, const std::vector<std::size_t>& in) {
    double mv = 0, mp = 0;
    for (std::size_t i : in) mv += labels[i].value, mp += labels[i].pixel;
    mv /= static_cast<double>(in.size());
    mp /= static_cast<double>(in.size());
    double svv = 0, svp = 0;
    for (std::size_t i : in) {
        svv += (labels[i].value - mv) * (labels[i].value - mv);
        svp += (labels[i].value - mv) * (labels[i].pixel - mp);
    }
    const double b = svp / svv;
    return {mp - b * mv, b};
}

} // namespace

std::optional<LabelNumber> ReadLabelNumber(std::string_view text) {
    std::string_view t = Trimmed(text);
    LabelNumber result;
    // The unit goes before the sign is looked for, so that "km -50" has its minus at the front by
    // then.
    result.unit = TakeUnit(t);
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.remove_prefix(1);
    // Groups of three after a separator are thousands; one other separator is the decimal one.
    std::string whole;
    const std::string_view rest = t;
    const std::size_t first = rest.find_first_of(".,");
    if (first == std::string_view::npos) {
        if (!Digits(rest)) return std::nullopt;
        whole = std::string(rest);
    } else {
        const std::string_view lead = rest.substr(0, first);
        // This also refuses ".5", so lead has a first character when it is tested below.
        if (!Digits(lead)) return std::nullopt;
        std::vector<std::string_view> groups;
        std::size_t from = first + 1;
        const char separator = rest[first];
        for (;;) {
            // Only the first separator splits. In "1,200.5" the point stays inside the group
            // "200.5", which fails as digits, so mixed separators give no number.
            const std::size_t next = rest.find(separator, from);
            groups.push_back(rest.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from));
            if (next == std::string_view::npos) break;
            from = next + 1;
        }
        // A lead of 0 or of more than three digits cannot begin a thousands group: "1.200" reads
        // as 1200, but "0.125" as 0.125 and "1234.567" as 1234.567.
        const bool thousands =
            lead.size() <= 3 && lead.front() != '0' &&
            std::all_of(groups.begin(), groups.end(), [](std::string_view g) { return g.size() == 3 && Digits(g); });
        if (thousands) {
            whole = std::string(lead);
            for (std::string_view g : groups) whole += g;
        } else {
            if (groups.size() != 1 || !Digits(groups.front())) return std::nullopt;
            whole = std::string(lead) + "." + std::string(groups.front());
        }
    }
    // Counts the decimal point as well, and keeps the value far within what std::stod can convert.
    if (whole.size() > 9) return std::nullopt;
    result.value = std::stod(whole) * (negative ? -1 : 1);
    return result;
}

AxisFit FitAxisLabels(const std::vector<AxisReference>& labels, int direction) {
    AxisFit fit;
    constexpr std::size_t kAgreeing = 3;
    if (labels.size() < kAgreeing) {
        fit.fault = AxisFitFault::TooFewLabels;
        return fit;
    }
    std::vector<std::size_t> best;
    double bestSpread = 0;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const double dv = labels[j].value - labels[i].value, dp = labels[j].pixel - labels[i].pixel;
            // The zero test on dv comes first because the slope divides by it. It also drops pairs
            // that repeat a value.
            if (dv == 0 || dp == 0 || (dp / dv > 0) != (direction > 0)) continue;
            // The line through label i with the pair's slope: 0 at pixel 100 and 50 at pixel 250
            // give b = 3 and a = 100.
            const Line line{labels[i].pixel - dp / dv * labels[i].value, dp / dv};
            std::vector<std::size_t> in = Agreeing(labels, line);
            // Of lines that as many agree on, the one of the widest span fixes the scale best.
            const double spread = std::fabs(dp);
            if (in.size() > best.size() || (in.size() == best.size() && spread > bestSpread)) {
                best = std::move(in);
                bestSpread = spread;
            }
        }
    if (best.size() < kAgreeing) {
        fit.fault = AxisFitFault::NoAgreement;
        return fit;
    }
    // The least-squares line may shift off a label the pair's line kept; it must hold them all.
    const Line line = LeastSquares(labels, best);
    const bool holds = std::all_of(best.begin(), best.end(), [&](std::size_t i) {
        return std::fabs(line.At(labels[i].value) - labels[i].pixel) <= kLabelTolerance;
    });
    // The slope's sign is tested again because the refit can tilt the line, which matters when the
    // labels span few pixels.
    if (!holds || (line.b > 0) != (direction > 0)) {
        fit.fault = AxisFitFault::NoAgreement;
        return fit;
    }
    const auto [low, high] = std::minmax_element(
        best.begin(), best.end(), [&](std::size_t x, std::size_t y) { return labels[x].value < labels[y].value; });
    // The pixels come from the fitted line, not from the labels, so the errors of the two end
    // labels are evened out by the others.
    fit.references = {AxisReference{line.At(labels[*low].value), labels[*low].value},
                      AxisReference{line.At(labels[*high].value), labels[*high].value}};
    fit.agreeing = best.size();
    return fit;
}

} // namespace qex::analysis
