/*
 * Checks the running figures that a profile holds once its document is parsed: distances, rises,
 * altitudes and totals for each section. The tests write small documents, parse them and compare
 * the table with values worked out by hand or in the same order of operations. Comparisons are
 * exact, because the order of additions and multiplications is part of what is promised. Extreme
 * lengths and slopes then show how far each figure gets before it overflows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/default_document.h"
#include "model/number_text.h"
#include "model/profile_parser.h"

namespace qex {
namespace {

Profile Parsed(const std::string& document) {
    Profile s;
    ParseProfile(s, document);
    return s;
}

// Length and slope are passed as text so that values such as 1E4931, far beyond a double, reach
// the parser unchanged.
std::string Sections(int count, const char* length, const char* slope) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string("<section length=\"") + length + "\" slope=\"" + slope + "\" />\r\n";
    return text;
}

TEST(CumulativeTable, DefaultDocument) {
    const Profile s = Parsed(kDefaultDocument);
    const CumulativeTable& t = s.Cumulative;
    ASSERT_EQ(t.Count, 9);
    struct Row {
        Extended start, end, rise, altitude;
    };
    // The first row implies a start altitude of 2000, as 2000 - 1600 = 400. These whole numbers
    // come out the same in each order of evaluation, so one altitude column serves all three
    // figures.
    const Row want[] = {{0, 20, -1600, 400},    {20, 35, 900, 1300},    {35, 55, -1400, -100},
                        {55, 115, 0, -100},     {115, 130, 1050, 950},  {130, 140, -800, 150},
                        {140, 160, 1600, 1750}, {160, 175, -1350, 400}, {175, 180, 0, 400}};
    for (int i = 0; i < t.Count; ++i) {
        SCOPED_TRACE(i);
        const SectionFigures& f = t.Sections[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.StartDistance, want[i].start);
        EXPECT_EQ(f.EndDistance, want[i].end);
        EXPECT_EQ(f.Rise, want[i].rise);
        EXPECT_EQ(f.PlotAltitude, want[i].altitude);
        EXPECT_EQ(f.WalkAltitude, want[i].altitude);
        EXPECT_EQ(s.StartAltitude + f.RiseToEnd, want[i].altitude);
    }
    EXPECT_TRUE(t.TotalsFormed);
    EXPECT_EQ(t.TotalDistance, 180);
    EXPECT_EQ(t.EndAltitude, 400);
}

// The read-outs add the rises from 0 and then the start altitude, the chart adds each rise to
// the running altitude, the click insertion adds Slope x Length x 10: for these values the
// three differ in their last bits, and each reader must keep getting its own.
TEST(CumulativeTable, KeepsEachEvaluationOrder) {
    const Profile s = Parsed("<start altitude=\"0.1\" />" + Sections(1, "0.1", "3.3") + Sections(1, "0.7", "-1.7") +
                             Sections(1, "0.3", "2.9"));
    const CumulativeTable& t = s.Cumulative;
    ASSERT_EQ(t.Count, 3);
    Extended rise = 0, plot = s.StartAltitude, walk = s.StartAltitude;
    for (int i = 0; i < 3; ++i) {
        const SectionRecord& r = s.SectionTable[static_cast<std::size_t>(i)];
        const SectionFigures& f = t.Sections[static_cast<std::size_t>(i)];
        // The division comes first and uses a long double 0.1. Multiplying by 10, or dividing by a
        // double 0.1, could change the last bits and fail the exact comparisons.
        const Extended sectionRise = r.Slope * (r.Length / 0.1L);
        rise += sectionRise;
        plot += sectionRise;
        walk += r.Slope * r.Length * 10;
        EXPECT_EQ(f.Rise, sectionRise);
        EXPECT_EQ(f.RiseToEnd, rise);
        EXPECT_EQ(f.PlotAltitude, plot);
        EXPECT_EQ(f.WalkAltitude, walk);
    }
    EXPECT_EQ(t.EndAltitude, s.StartAltitude + rise);
    // These three guard the sample itself: if the values happened to agree, the test could no
    // longer tell the orders apart. Rounded for display the result is still 0.1 + 3.3 - 11.9 + 8.7
    // = 0.2.
    EXPECT_NE(t.EndAltitude, t.Sections[2].PlotAltitude);
    EXPECT_NE(t.EndAltitude, t.Sections[2].WalkAltitude);
    EXPECT_NE(t.Sections[2].PlotAltitude, t.Sections[2].WalkAltitude);
    EXPECT_EQ(FloatToStr(t.EndAltitude), "0.2");
}

// Each figure stops at its own first fault; the others go on.
TEST(CumulativeTable, FaultsStopOnlyTheFigureTheyHit) {
    struct Case {
        const char* name;
        std::string document;
        int distances, rises, risesToEnd, plot, walk;
        bool totals;
    };
    // The largest Extended is about 1.19E4932. Eleven lengths of 1E4931 still fit, and the twelfth
    // makes 1.2E4932. A slope of 1E4931 over length 1 rises 1E4932, which fits once but not twice.
    // In the first case 1.1E4932 / 0.1 overflows, while the walk multiplies by the slope of 0
    // first and stays at 0.
    const Case cases[] = {
        {"length/0.1 overflows, slope 0", Sections(1, "1.1E4932", "0"), 1, 0, 0, 0, 1, false},
        {"twelfth length overflows the distance", Sections(12, "1E4931", "0"), 11, 12, 12, 12, 12, false},
        {"second rise overflows the sums", Sections(2, "1", "1E4931"), 2, 2, 1, 1, 1, false},
        {"start altitude plus the rise", "<start altitude=\"1.1E4932\" />" + Sections(1, "1", "1E4930"), 1, 1, 1, 0, 0,
         false},
        {"empty profile", "<start altitude=\"7\" />", 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference keeps the whole temporary Profile alive because Cumulative is a data
        // member. With an accessor returning a reference it would dangle.
        const CumulativeTable& t = Parsed(c.document).Cumulative;
        EXPECT_EQ(t.Distances.sections, c.distances);
        EXPECT_EQ(t.Rises.sections, c.rises);
        EXPECT_EQ(t.RisesToEnd.sections, c.risesToEnd);
        EXPECT_EQ(t.PlotAltitudes.sections, c.plot);
        EXPECT_EQ(t.WalkAltitudes.sections, c.walk);
        EXPECT_EQ(t.TotalsFormed, c.totals);
        // One figure that falls short is enough to leave both totals at 0, even where the
        // distances themselves were complete.
        if (!c.totals) {
            EXPECT_EQ(t.TotalDistance, 0);
            EXPECT_EQ(t.EndAltitude, 0);
        }
        for (const FigureReach* r : {&t.Distances, &t.Rises, &t.RisesToEnd, &t.PlotAltitudes, &t.WalkAltitudes}) {
            // A figure that reached the last section has no fault to raise.
            if (r->sections == t.Count) continue;
            try {
                // The count of sections reached is also the index of the first faulty one, so
                // Require throws there and accepts the index before it. For a count of 0 that
                // index is -1, which must pass as well.
                r->Require(r->sections);
                ADD_FAILURE() << "no fault raised";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), kOverflow);
            }
            EXPECT_NO_THROW(r->Require(r->sections - 1));
        }
    }
}

TEST(CumulativeTable, EmptyProfileEndsAtTheStartAltitude) {
    const CumulativeTable& t = Parsed("<start altitude=\"7\" />").Cumulative;
    EXPECT_EQ(t.Count, 0);
    EXPECT_EQ(t.TotalDistance, 0);
    EXPECT_EQ(t.EndAltitude, 7);
}

} // namespace
} // namespace qex
