#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "model/profile_parser.h"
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
    EXPECT_EQ(Stretches(example), (V{"5", "6"}));
    EXPECT_EQ(Stretches("no route here"), V{});
    EXPECT_EQ(Stretches("<top>" + Point("0", "0") + Point("0", "2") + Point("0", "5") + "</top>"), V{"5"});
    // a marker before the first point leaves entry 0 at 0: readers see nothing
    EXPECT_EQ(Stretches("<top><checkpoint/>" + Point("0", "0") + Point("0", "2") + "</top>"), V{});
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

TEST(RouteMeasure, ParseRunsItLast) {
    Profile s;
    ParseProfile(s,
                 "<section length=\"1\" slope=\"1\" /></profile><top>" + Point("0", "0") + Point("3", "4") + "</top>");
    EXPECT_EQ(s.CheckpointRouteLength[0], 5);
}

} // namespace
} // namespace qex
