#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "model/profile_parser.h"
#include "model/profile_scan.h"
#include "model/route_measure.h"

namespace qex {
namespace {

std::vector<std::string> Stretches(const std::string& document) {
    Profile s;
    MeasureRoute(s, document);
    std::vector<std::string> out;
    for (Extended e : s.CheckpointRouteLength) {
        if (e == 0) break;
        out.push_back(FloatToStr(e));
    }
    return out;
}

std::string Point(const char* x, const char* y) { return std::string("<point x=\"") + x + "\" y=\"" + y + "\" />\r\n"; }

TEST(RouteMeasure, Cases) {
    using V = std::vector<std::string>;
    const std::string example = "<top>\r\n" + Point("0", "0") + Point("3", "4") + "<checkpoint />\r\n" +
                                Point("3", "5") + Point("6", "9") + "</top>";
    // From (0,0) to (3,4) is 5. The step across the checkpoint, 1, belongs to the next stretch and
    // adds to the 5 from (3,5) to (6,9), which makes 6.
    EXPECT_EQ(Stretches(example), (V{"5", "6"}));
    EXPECT_EQ(Stretches("no route here"), V{});
    EXPECT_EQ(Stretches("<top>" + Point("0", "0") + Point("0", "2") + Point("0", "5") + "</top>"), V{"5"});
    // a marker before the first point leaves entry 0 at 0: readers see nothing
    EXPECT_EQ(Stretches("<top><checkpoint/>" + Point("0", "0") + Point("0", "2") + "</top>"), V{});
    // The comma reads as a decimal sign: 1.5 and 2 give the root of 6.25, which is 2.5.
    EXPECT_EQ(Stretches("<top>" + Point("0,5", "0") + Point("2", "2") + "</top>"), V{"2.5"});
    // a checkpoint that carries x and y is a marker followed by a point
    EXPECT_EQ(Stretches("<top>" + Point("0", "0") + Point("0", "2") + "<checkpoint x=\"0\" y=\"3\" />" +
                        Point("0", "5") + "</top>"),
              (V{"2", "3"}));
    // without </top>, or </top> in front of <top>, the block is empty
    EXPECT_EQ(Stretches("<top>" + Point("0", "0") + Point("0", "2")), V{});
    EXPECT_EQ(Stretches("</top><top>" + Point("0", "0") + Point("0", "2")), V{});
}

TEST(RouteMeasure, ConversionErrorKeepsWhatWasSummed) {
    Profile s;
    const std::string doc = "<top>" + Point("0", "0") + Point("0", "2") + "<box x=1 y=2/>" + Point("0", "9") + "</top>";
    ParseStop reading;
    EXPECT_FALSE(MeasureRoute(s, doc, &reading));
    EXPECT_EQ(s.CheckpointRouteLength[0], 2);
    EXPECT_EQ(doc.substr(reading.begin, reading.end - reading.begin), "=");
}

TEST(RouteMeasure, PointAtTheEndMarkerRestartsTheRoute) {
    const std::string marker = "-3.14159265358979323851280895940618620443274267017841339111328125";
    // The step to the marker point counts, but the one from it does not, because that x is taken
    // for "no point yet". Otherwise the sum would be about 7.28.
    EXPECT_EQ(Stretches("<top>" + Point("0", "0") + Point(marker.c_str(), "0") + Point("1", "0") + "</top>"),
              std::vector<std::string>{"3.14159265358979"});
}

TEST(RouteMeasure, MarkersBeyondTheTableAddNothing) {
    std::string doc = "<top>" + Point("0", "0");
    for (int i = 0; i < 105; ++i) doc += Point("0", std::to_string(i + 1).c_str()) + "<checkpoint/>";
    doc += Point("0", "500") + "</top>";
    Profile s;
    EXPECT_TRUE(MeasureRoute(s, doc));
    for (int k = 0; k <= 100; ++k) EXPECT_EQ(s.CheckpointRouteLength[k], 1) << k;
}

// A route of points written as the editor writes them, each value a plain decimal, reads to
// the last bit as the same route whose values carry an exponent ("e0"): those take the
// general reading of the route loop and the general conversion, both correctly rounded.
TEST(RouteMeasure, PlainPointsReadAsTheGeneralReading) {
    std::mt19937_64 rng(11);
    const auto value = [&] {
        std::string v = rng() % 4 == 0 ? "-" : "";
        v += std::to_string(rng() % 10000000);
        if (rng() % 5 != 0) {
            v += '.';
            v += std::to_string(rng() % 1000);
        }
        return v;
    };
    for (int doc = 0; doc < 20; ++doc) {
        std::string plain = "<top>\r\n", general = plain;
        for (int i = 0; i < 500; ++i) {
            if (rng() % 50 == 0) {
                plain += "<checkpoint />\r\n";
                general += "<checkpoint />\r\n";
            }
            const std::string x = value(), y = value();
            // the blanks between the attributes vary as far as the general reading allows
            const std::string gap(1 + rng() % 3, ' ');
            plain += "<point x=\"" + x + "\"" + gap + "y=\"" + y + "\" />\r\n";
            general += "<point x=\"" + x + "e0\"" + gap + "y=\"" + y + "e0\" />\r\n";
        }
        plain += "</top>";
        general += "</top>";
        Profile a, b;
        ASSERT_TRUE(MeasureRoute(a, plain));
        ASSERT_TRUE(MeasureRoute(b, general));
        for (std::size_t k = 0; k < a.CheckpointRouteLength.size(); ++k)
            ASSERT_EQ(std::memcmp(&a.CheckpointRouteLength[k], &b.CheckpointRouteLength[k], 10), 0) << doc << " " << k;
    }
}

// A route given as its points ({"", ""}: a checkpoint marker) measures as the same route whose
// every plain value carries an exponent ("e0"), so that the general reading takes it: the same
// stretches, to the last bit, and the same fault at the same value.
void ExpectSumsAsTheGeneralReading(const std::vector<std::pair<std::string, std::string>>& points) {
    const auto generalised = [](const std::string& v) { return v.find('e') == std::string::npos ? v + "e0" : v; };
    std::string plain = "<top>\r\n", general = plain;
    for (const auto& [x, y] : points) {
        plain += x.empty() ? "<checkpoint />\r\n" : Point(x.c_str(), y.c_str());
        general += x.empty() ? "<checkpoint />\r\n" : Point(generalised(x).c_str(), generalised(y).c_str());
    }
    plain += "</top>";
    general += "</top>";
    Profile a, b;
    ParseStop stopA, stopB;
    const bool readA = MeasureRoute(a, plain, &stopA), readB = MeasureRoute(b, general, &stopB);
    ASSERT_EQ(readA, readB);
    for (std::size_t k = 0; k < a.CheckpointRouteLength.size(); ++k)
        ASSERT_EQ(std::memcmp(&a.CheckpointRouteLength[k], &b.CheckpointRouteLength[k], 10), 0) << k;
    if (readA) return;
    ASSERT_EQ(generalised(plain.substr(stopA.begin, stopA.end - stopA.begin)),
              general.substr(stopB.begin, stopB.end - stopB.begin));
    // at the same point: as many tags in front of it
    ASSERT_EQ(std::count(plain.begin(), plain.begin() + static_cast<long>(stopA.begin), '<'),
              std::count(general.begin(), general.begin() + static_cast<long>(stopB.begin), '<'));
}

// Routes that mix plain points with points the general reading takes (huge values among them,
// whose steps or sums overflow), and the rounds that the sum reads in batches of 64.
TEST(RouteMeasure, MixedRoutesSumAsTheGeneralReading) {
    const std::string endMarker = "-3.14159265358979323851280895940618620443274267017841339111328125";
    std::mt19937_64 rng(12);
    const auto plainValue = [&] {
        std::string v = rng() % 4 == 0 ? "-" : "";
        return v.append(std::to_string(rng() % 100000)).append(".").append(std::to_string(rng() % 100));
    };
    for (int doc = 0; doc < 400; ++doc) {
        const std::uint64_t odds = std::uint64_t{16} << (rng() % 8); // one value in odds is no plain decimal
        const auto value = [&]() -> std::string {
            if (rng() % odds > 3) return plainValue();
            switch (rng() % 4) {
            case 0: return doc % 2 ? "1e" + std::to_string(1000 + rng() % 3930) : "1e5"; // huge in half the routes
            case 1: return std::to_string(rng() % 100) + "e" + std::to_string(rng() % 30);
            case 2: return endMarker;
            default: return "-3.141592653589793238"; // the plain decimal nearest the end marker
            }
        };
        std::vector<std::pair<std::string, std::string>> points(rng() % 600);
        for (auto& p : points)
            p = rng() % 40 == 0 ? std::pair<std::string, std::string>{} : std::pair{value(), value()};
        ExpectSumsAsTheGeneralReading(points);
        if (HasFatalFailure()) return;
    }
    // A huge point whose own step does not count (it follows the end marker), at every place
    // of a batch, then plain points: their first step overflows.
    for (std::size_t before = 0; before < 140; ++before) {
        std::vector<std::pair<std::string, std::string>> points;
        for (std::size_t i = 0; i < before; ++i) points.emplace_back(plainValue(), plainValue());
        points.emplace_back(endMarker, "0");
        points.emplace_back("1e2600", "1");
        for (int i = 0; i < 70; ++i) points.emplace_back(plainValue(), plainValue());
        ExpectSumsAsTheGeneralReading(points);
        if (HasFatalFailure()) return;
    }
}

// A route's rounds as read one after another: each round's places and values, how the reading
// ended and, after a fault, what it names.
struct RouteReading {
    std::vector<std::string> rounds;
    RouteScanner::Outcome outcome = RouteScanner::Outcome::Read;
    ParseStop stop;
};

std::string Describe(const RouteRound& r) {
    const auto digits = [](const PlainDecimal& d) {
        return std::to_string(d.mantissa) + "/" + std::to_string(d.fraction) + (d.negative ? "-" : "+");
    };
    std::string out = std::to_string(r.start) + " " + std::to_string(r.next) + " " + std::to_string(r.reach);
    if (r.marker) return out + " marker";
    if (r.digits) return out + " " + digits(r.DigitsX) + " " + digits(r.DigitsY);
    return out + " " + FloatToStr(r.X) + " " + FloatToStr(r.Y);
}

// run 0: round by round; otherwise in runs of plain points of at most run rounds, as the route
// measure reads them.
RouteReading ReadRoute(const std::string& document, int run) {
    RouteScanner scan(document, FindRouteBlock(document));
    RouteReading r;
    std::vector<RouteRound> rounds(static_cast<std::size_t>(std::max(run, 1)));
    for (std::size_t cur = 0;;) {
        const int n = run > 0 ? scan.ReadPlainPoints(cur, rounds.data(), run, r.stop) : 0;
        for (int i = 0; i < n; ++i) r.rounds.push_back(Describe(rounds[static_cast<std::size_t>(i)]));
        if ((r.outcome = scan.ReadRound(cur, rounds[0], r.stop)) != RouteScanner::Outcome::Read) return r;
        r.rounds.push_back(Describe(rounds[0]));
        cur = rounds[0].next;
    }
}

void ExpectRunsReadAsRoundByRound(const std::string& document, int run) {
    const RouteReading one = ReadRoute(document, 0), runs = ReadRoute(document, run);
    ASSERT_EQ(runs.rounds, one.rounds) << document;
    ASSERT_EQ(runs.outcome, one.outcome) << document;
    if (one.outcome == RouteScanner::Outcome::Fault) {
        ASSERT_EQ(runs.stop.begin, one.stop.begin) << document;
        ASSERT_EQ(runs.stop.end, one.stop.end) << document;
    }
}

// The rounds of a route read in runs of plain points, as the route measure reads them, are the
// rounds read one by one: texts of points in the common shape and of pieces that break it.
TEST(RouteMeasure, RunsOfPlainPointsReadAsRoundByRound) {
    const char* const pieces[] = {"<point x=\"12.5\" y=\"-3\" />\r\n",
                                  "<point x=\"7\"  y=\"0.25\"/>",
                                  "<point x=\"1\"   y=\"2\">",
                                  "<checkpoint />",
                                  "x=\"\"",
                                  "x=\"1,5\"",
                                  "y=\"4e1\"",
                                  "\"",
                                  "x",
                                  "y",
                                  "-",
                                  ".",
                                  "9",
                                  " ",
                                  "\r\n",
                                  "xx=\"1\"",
                                  "checkpoint"};
    std::mt19937 rng(13);
    for (int doc = 0; doc < 3000; ++doc) {
        std::string document = "<top>";
        for (int i = static_cast<int>(rng() % 60); i > 0; --i)
            document += rng() % 3 ? pieces[rng() % 3] : pieces[rng() % std::size(pieces)];
        document += "</top>";
        ExpectRunsReadAsRoundByRound(document, 1 + static_cast<int>(rng() % 8));
        if (HasFatalFailure()) return;
    }
}

// Values of every length up to and past what a run of points reads in registers, with and
// without sign and point, well formed or broken, in routes of many 64-byte blocks, which the
// points cross. Half the routes keep, as real ones do, the digits behind the point from value to
// value with a few exceptions, which the reading of a run guesses.
TEST(RouteMeasure, ValuesOfEveryShapeReadAsRoundByRound) {
    std::mt19937 rng(29);
    const char* const broken[] = {"",   "-",  ".",  "-.",  "5.", ".5", "--1", "1.2.3",
                                  "1a", "a1", "1 ", "1e5", "+1", "x",  "y"};
    unsigned kept = 0; // the digits behind the point that the route keeps; 0: none kept
    const auto value = [&]() -> std::string {
        if (rng() % 8 == 0) return broken[rng() % std::size(broken)];
        std::string v = rng() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(rng() % 18);
        for (int i = 0; i < digits; ++i) v += static_cast<char>('0' + rng() % 10);
        if (kept != 0 && kept < static_cast<unsigned>(digits) && rng() % 8 != 0)
            return v.substr(0, v.size() - kept) + "." + v.substr(v.size() - kept);
        if (digits == 1 || rng() % 3 == 0) return v;
        const std::size_t point = v.size() - 1 - rng() % static_cast<unsigned>(digits - 1);
        return v.substr(0, point) + "." + v.substr(point);
    };
    const char* const between[] = {" y=\"", "y=\"", "  y=\"", " yy=\"", "yy=\"", " \"y=\"", " y\"\""};
    for (int doc = 0; doc < 400; ++doc) {
        kept = doc % 2 == 0 ? 1 + rng() % 4 : 0;
        std::string document = "<top>";
        for (int i = static_cast<int>(rng() % 300); i > 0; --i) {
            document += rng() % 50 == 0 ? "<checkpoint />" : rng() % 2 ? "    <point x=\"" : "<point  x=\"";
            document += value() + "\"";
            document += rng() % 10 == 0 ? between[rng() % std::size(between)] : between[0];
            document += value();
            document += "\" />\r\n";
        }
        document += "</top>";
        ExpectRunsReadAsRoundByRound(document, 1 + static_cast<int>(rng() % 64));
        if (HasFatalFailure()) return;
    }
}

// The parse hands the route the marker places found on its pass over the document; they measure
// as the route's own search finds them, and a step that overflows is reported at the same
// place: markers in the profile, in the route, cut by the block's end, and behind it.
TEST(RouteMeasure, MarkerPlacesOfTheParseMeasureAsTheSearch) {
    std::mt19937 rng(31);
    // A huge point makes the step behind it overflow: the round is read again for the report.
    const char* const pieces[] = {
        "<checkpoint />", "checkpoint", "checkpoin", "c", "</top>", "<top>", "<point x=\"1e4000\" y=\"0\" />"};
    for (int doc = 0; doc < 300; ++doc) {
        std::string document = "<section length=\"1\" slope=\"1\" /><checkpoint /></profile>";
        if (rng() % 4 == 0) document += "<checkpoint />";
        document += "<top>";
        for (int i = static_cast<int>(rng() % 400); i > 0; --i)
            document += rng() % 8 == 0
                            ? pieces[rng() % std::size(pieces)]
                            : Point(std::to_string(rng() % 1000).c_str(), std::to_string(rng() % 100).c_str());
        if (rng() % 2) document += "checkpoin";
        document += "</top>" + std::string(rng() % 3, 'x') + "<checkpoint />";
        Profile parsed;
        const ParseReport report = ParseProfile(parsed, document);
        Profile measured;
        ParseStop stop;
        const bool whole = MeasureRoute(measured, document, &stop);
        ASSERT_EQ(parsed.CheckpointRouteLength, measured.CheckpointRouteLength) << document;
        ASSERT_EQ(report.stop.has_value(), !whole) << document;
        if (report.stop) {
            ASSERT_EQ(report.stop->begin, stop.begin) << document;
            ASSERT_EQ(report.stop->end, stop.end) << document;
        }
    }
}

// Rounds read in any order, from any place, by a scanner given the marker places read as by one
// that searches for them.
TEST(RouteMeasure, RoundsFromAnyPlaceReadAsWithTheMarkerSearch) {
    std::mt19937 rng(37);
    for (int doc = 0; doc < 100; ++doc) {
        std::string document = "<checkpoint /><top>";
        for (int i = static_cast<int>(rng() % 80); i > 0; --i)
            document += rng() % 4 == 0 ? "<checkpoint />" : Point(std::to_string(rng() % 100).c_str(), "1");
        document += "</top><checkpoint />";
        EveryPlace markers;
        for (std::size_t at = document.find("checkpoint"); at != std::string::npos;
             at = document.find("checkpoint", at + 1))
            markers.places.push_back(at);
        markers.upTo = document.size();
        const RouteBlockSpan block = FindRouteBlock(document);
        RouteScanner listed(document, block, &markers), searching(document, block);
        for (int query = 0; query < 200; ++query) {
            const std::size_t cur = rng() % (block.size + 2);
            RouteRound a, b;
            ParseStop sa, sb;
            ASSERT_EQ(listed.Round(cur, a, sa), searching.Round(cur, b, sb)) << document << " at " << cur;
            ASSERT_EQ(Describe(a), Describe(b)) << document << " at " << cur;
        }
    }
}

TEST(RouteMeasure, ParseRunsItLast) {
    Profile s;
    // </profile> ends the reading of sections, yet the route behind it is still measured.
    ParseProfile(s,
                 "<section length=\"1\" slope=\"1\" /></profile><top>" + Point("0", "0") + Point("3", "4") + "</top>");
    EXPECT_EQ(s.CheckpointRouteLength[0], 5);
}

} // namespace
} // namespace qex
