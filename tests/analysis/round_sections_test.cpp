/*
 * Checks how RoundSections turns corners given in metres into sections with lengths in km of at
 * most three decimals and slopes in percent of at most two. One test adds up the sections of a
 * long random profile and compares the sums with the corners. The other pins down where a small
 * profile is cut or merged, reading lengths and slopes as the text that FloatToStr gives.
 */
#include "analysis/round_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/number_text.h"

namespace qex {
namespace {

// Decimals of the text the document gets.
int Decimals(Extended value) {
    const std::string text = FloatToStr(value);
    const auto point = text.find('.');
    EXPECT_EQ(text.find('E'), std::string::npos) << text;
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

TEST(RoundSections, EndsStayNearTheirCornersHoweverManySectionsCarryTheRounding) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> step(0.3, 20000), rise(-0.15, 0.15);
    std::vector<ProfileSample> corners{{123.4, 987.6}};
    for (int i = 0; i < 900; ++i) {
        const double d = step(random);
        // A rise within 0.15 of the step keeps slopes within 15 %. The 900 pieces stay under the
        // limit of 1000 sections and leave some room for cuts.
        corners.push_back({corners.back().distance + d, corners.back().altitude + rise(random) * d});
    }
    const RoundedProfile rounded = RoundSections(corners, 1000);
    EXPECT_EQ(rounded.startAltitude, 988);
    Extended km = 0, altitude = rounded.startAltitude;
    for (const RoundedSection& s : rounded.sections) {
        EXPECT_LE(Decimals(s.length), 3);
        EXPECT_LE(Decimals(s.slope), 2);
        EXPECT_GT(s.length, 0);
        km += s.length;
        altitude += s.slope * (s.length / 0.1L);
        // Only the last section of a corner has reached it, so the sums are compared there. The
        // test for back() comes first because (&s + 1) must not be read behind the last section.
        if (s.corner < corners.size() && (&s == &rounded.sections.back() || (&s + 1)->corner != s.corner)) {
            // km counts from the first corner, so that corner's 123.4 m come off.
            EXPECT_NEAR(static_cast<double>(km * 1000), corners[s.corner].distance - 123.4, 0.5);
            EXPECT_NEAR(static_cast<double>(altitude), corners[s.corner].altitude, 1.0);
        }
    }
    EXPECT_EQ(rounded.sections.back().corner, corners.size() - 1);
}

TEST(RoundSections, LongPiecesAreCutAndTinyOnesJoinTheNext) {
    const std::vector<ProfileSample> corners{{0, 100}, {45000, 1240}, {45000.3, 1246}, {46000, 1256}, {106000, 1256}};
    const RoundedProfile rounded = RoundSections(corners, 1000);
    // 45 km at 2.53 % would miss by 1.5 m: three sections of 15 km; the 0.3 m corner gets
    // none; 60 km on the level need no cut.
    ASSERT_EQ(rounded.sections.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FloatToStr(rounded.sections[i].length), "15");
    // Corner 2 is skipped: this section leads from km 45 straight to corner 3 at km 46.
    EXPECT_EQ(rounded.sections[3].corner, 3u);
    EXPECT_EQ(FloatToStr(rounded.sections[3].length), "1");
    EXPECT_EQ(FloatToStr(rounded.sections[4].length), "60");
    EXPECT_EQ(FloatToStr(rounded.sections[4].slope), "0");

    // No room: the long piece stays one section.
    EXPECT_EQ(RoundSections(corners, 3).sections.size(), 3u);
    // 1.5 m allowed: no cut; 1.2 m: cuts of at most 24 km, two.
    EXPECT_EQ(RoundSections(corners, 1000, 1.5).sections.size(), 3u);
    EXPECT_EQ(RoundSections(corners, 1000, 1.2).sections.size(), 4u);
    EXPECT_TRUE(RoundSections({}, 1000).sections.empty());
    EXPECT_TRUE(RoundSections(std::vector<ProfileSample>{{0, 5}}, 1000).sections.empty());
}

} // namespace
} // namespace qex
