/*
 * Tests two routes to one result: the quick scan of GPX text against the tree reader, and the
 * quick decimal reader against XmlNumber. A table of texts goes through ScanGpx, ParseGpx and
 * ParseGpxTree, and the readings must agree in content and in error message. A second test
 * brackets the memory budget at which the scan gives way. The last compares random decimals bit
 * for bit, then tries odd forms and a text that ends too early.
 */
#include "io/gpx_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "gpx_track_generator.h"
#include "io/xml_number.h"
#include "model/extended.h"
#include "same_gpx_content.h"

namespace qex {
namespace {

// 2^34 bytes, 16 GiB: far above what the small texts here need, so a refusal in the table comes
// from the text and not from its size. The shift needs a 64-bit size_t.
constexpr std::size_t kAnyBudget = std::size_t{1} << 34;

// The tree's reading of text: its content, or the message it raises.
struct Reading {
    GpxContent content;
    std::string error;
};

// Runs either reader under the same file name, so that messages can be compared whole. After an
// Error the content stays as default-constructed, which lets two failed readings compare equal;
// any other exception escapes and fails the test.
Reading Read(const std::string& text, GpxContent (*reader)(std::string_view, const std::string&)) {
    Reading r;
    try {
        r.content = reader(text, "s.gpx");
    } catch (const Error& e) {
        r.error = e.message();
    }
    return r;
}

// Files the scan takes read exactly as the tree reads them; every other is left to the tree, so
// that the reading and its faults stay the tree's. The table holds what GPS files contain and
// all that the scan leaves alone.
TEST(ScanGpx, ReadsPlainFilesAsTheTreeDoesAndLeavesTheRestToIt) {
    // Two valid points close each track built below. A file with a single point is left to the
    // tree, so without them a row could be refused for its point count instead of the feature it
    // is about.
    const std::string points = "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1.5\" lon=\"2.5\"/>";
    const auto gpx = [&](const std::string& body) { return std::string("<gpx version=\"1.1\">") + body + "</gpx>"; };
    const auto track = [&](const std::string& inside) {
        return gpx(std::string("<trk><trkseg>") + inside + points + "</trkseg></trk>");
    };
    const std::vector<ProfileSample> corners{{0, 500}, {3000, 650}, {5000, 600}};
    // At 89.99 degrees north, 0.01 degree of longitude is about 0.2 m. The first step, at least 5
    // m on azimuth 30, moves some 2.5 m east and so crosses the date line at once.
    test::TrackShape polar;
    polar.latitude = 89.99;
    polar.longitude = 179.99;
    const struct {
        const char* what;
        // A std::string because two rows hold NUL bytes, which end a C string. Their lengths are
        // counted by hand: the UTF-16 row is a 2-byte mark and six 2-byte units, 14 in all; the
        // desc row is 6 + 3 + 7 = 16.
        std::string text;
        // Whether ScanGpx must return a value; false means it must decline, not that the file is
        // faulty.
        bool scanned;
    } cases[] = {
        {"a generated track",
         test::GenerateTrack(corners, {}, "<wpt lat=\"46.5\" lon=\"7.5\"><ele>600</ele></wpt>\n").gpx, true},
        {"by the pole and the date line", test::GenerateTrack(corners, polar).gpx, true},
        {"all a GPS file holds",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone=\"yes\"?>\r\n<!-- written - by - hand -->\r\n"
         "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:x=\"urn:x\" creator=\"t &amp; u\">\r\n"
         "<metadata><link href=\"http://a?b=1&amp;c=2\"><text>site</text></link><time>2024</time></metadata>\r\n"
         "<wpt lat = ' 45.5 ' lon=\"+6.25\"><name>caf\xC3\xA9</name><ele>  12.5\t</ele><ele>99</ele></wpt>\r\n"
         "<trk><name>ride &amp; more &#233;</name><name>second</name><extensions><trk><trkseg/></trk></extensions>"
         "<trkseg><trkpt lat=\"10\" lon=\"20\" lat=\"11\"><time>t1</time><ele>1e2</ele><time>t2</time>"
         "<extensions><x:TrackPointExtension><x:hr>120</x:hr><x:ele>7</x:ele></x:TrackPointExtension></extensions>"
         "</trkpt>\r\n<trkpt lat=\"10.5\" lon=\"20.5\"><time>later</time><ele>-0.000</ele></trkpt></trkseg>\r\n"
         "<trkseg/><trkseg ><trkpt lat=\"-90\" lon=\"-180\"><ele>1&#48;</ele></trkpt></trkseg ></trk>\r\n"
         "<rte><rtept lat=\"1\" lon=\"1\"/><name>r</name><rtept lat=\"2\" lon=\"2\"><ele>5</ele></rtept></rte>\r\n"
         "<trk><name>  </name></trk><unknown a=\"<\"><trkpt lat=\"x\"/></unknown></gpx>\r\n<!-- after -->\n",
         true},
        {"prefixed names",
         "<g:gpx xmlns:g=\"urn:g\"><g:rte><g:rtept lat=\"1\" lon=\"1\"><g:ele>5</g:ele></g:rtept>"
         "<g:rtept lat=\"2\" lon=\"2\"/></g:rte></g:gpx>",
         true},
        {"values beyond the plain decimals",
         track("<trkpt lat=\"0.1234567890123456789\" lon=\"-.5\"><ele>12.</ele></trkpt>"
               "<trkpt lat=\"1e-400\" lon=\"0.9007199254740993\"/>"),
         true},
        {"CDATA", track("<trkpt lat=\"1\" lon=\"1\"><ele><![CDATA[5]]></ele></trkpt>"), false},
        {"a comment within", track("<trkpt lat=\"1\" lon=\"1\"><ele><!-- m -->5</ele></trkpt>"), false},
        {"a reference in a latitude", track("<trkpt lat=\"&#52;6.5\" lon=\"1\"/>"), false},
        {"a CR in a name", gpx(std::string("<trk><name>a\r\nb</name><trkseg>") + points + "</trkseg></trk>"), false},
        {"an element in an elevation", track("<trkpt lat=\"1\" lon=\"1\"><ele><b/>5</ele></trkpt>"), false},
        {"a DOCTYPE", std::string("<!DOCTYPE gpx>") + track(""), false},
        {"a processing instruction", std::string("<?xml-stylesheet href=\"a\"?>") + track(""), false},
        {"Latin-1",
         std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
             gpx(std::string("<trk><name>caf\xE9</name><trkseg>") + points + "</trkseg></trk>"),
         false},
        {"another encoding named", std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + track(""), false},
        {"UTF-16", std::string("\xFF\xFE<\0g\0p\0x\0/\0>\0", 14), false},
        {"a NUL byte", track(std::string("<desc>a\0b</desc>", 16)), false},
        {"a name beyond ASCII", track("<d\xC3\xA9sc/>"), false},
        {"text beside the root", std::string("x") + track(""), false},
        {"two roots", track("") + "<gpx/>", false},
        {"a TCX file", "<TrainingCenterDatabase/>", false},
        {"broken XML", track("<trkpt lat=\"1\" lon=\"1\"></trk>"), false},
        {"unclosed", "<gpx><trk><trkseg>" + points, false},
        {"a latitude out of range", track("<trkpt lat=\"90.5\" lon=\"1\"/>"), false},
        {"no longitude", track("<trkpt lat=\"1\"/>"), false},
        {"a blank elevation", track("<trkpt lat=\"1\" lon=\"1\"><ele> </ele></trkpt>"), false},
        {"one point", gpx("<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>"), false},
        {"no root", "<!-- nothing -->", false},
    };
    for (const auto& c : cases) {
        const std::optional<GpxContent> scanned = ScanGpx(c.text, kAnyBudget);
        EXPECT_EQ(scanned.has_value(), c.scanned) << c.what;
        // Both full readers run for declined rows too: ParseGpx has to give the tree's content or
        // the tree's message whichever way it went.
        const Reading tree = Read(c.text, ParseGpxTree), read = Read(c.text, ParseGpx);
        EXPECT_EQ(read.error, tree.error) << c.what;
        EXPECT_EQ(test::GpxDifference(read.content, tree.content), "") << c.what;
        // The scan's own result is compared as well, and it may not accept a text that the tree
        // refuses.
        if (scanned) {
            EXPECT_EQ(tree.error, "") << c.what;
            EXPECT_EQ(test::GpxDifference(*scanned, tree.content), "") << c.what;
        }
    }
}

// The tree takes 64 bytes an element and 40 an attribute: a file whose tree comes near the
// bound is left to the tree reader, which refuses it or not.
TEST(ScanGpx, AFileWhoseTreeWouldComeNearTheMemoryBoundIsLeftToTheTree) {
    std::string text = "<gpx><trk><trkseg>";
    for (int i = 0; i < 1000; ++i) text += "<trkpt lat=\"1\" lon=\"2\"/>";
    text += "</trkseg></trk></gpx>";
    // The elements are gpx, trk, trkseg and 1000 points; only the points have attributes, two
    // each. That makes 64192 + 80000 = 144192 bytes.
    const double tree = 64 * 1003 + 40 * 2000;
    // With 1% and 65536 bytes added the need is 211169.92. Divided by 0.9 and rounded up it is
    // 234634, a budget that must suffice, while 211169 must not. The exact switch between the two
    // is left open.
    EXPECT_TRUE(ScanGpx(text, static_cast<std::size_t>((tree * 1.01 + 65536) / 0.9) + 1));
    EXPECT_FALSE(ScanGpx(text, static_cast<std::size_t>(tree * 1.01 + 65536)));
}

// The digits read several at a time give the double from_chars gives, on every length and
// place of the point that a plain decimal may have, and the reading stops where they end.
TEST(PlainDecimalAt, GivesWhatXmlNumberGivesAndStopsAfterTheDecimal) {
    // A fixed seed, and remainders instead of library distributions, give the same numbers on each
    // run and platform.
    std::mt19937_64 random(11);
    std::string text;
    for (int i = 0; i < 300000; ++i) {
        // At most 19 digits, so that the digits without their point still fit 64 bits for stoull
        // below.
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string number = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) number += static_cast<char>('0' + random() % 10);
        if (random() % 4 != 0) {
            // The draw is 0 to digits - 1, so at least one digit stays before the point: "-123"
            // with a draw of 1 becomes "-12.3". A draw of 0 puts the point last, a form skipped
            // below.
            const std::size_t at = number.size() - static_cast<std::size_t>(random() % digits);
            number = number.substr(0, at) + "." + number.substr(at);
        }
        if (number.back() == '.' || number.front() == '.' || number.starts_with("-.")) continue;
        // The quote ends the number as in an attribute; the blanks give the reader the room it
        // demands before the end of the text.
        text = number + "\"" + std::string(kPlainDecimalReach, ' ');
        double fast = 0, reference = 0;
        const char* const end = PlainDecimalAt(text.data(), text.data() + text.size(), fast);
        ASSERT_TRUE(XmlNumber(number, reference)) << number;
        if (!end) {
            // Only an integer of its digits beyond 2^53 is left to from_chars.
            std::string digitsOnly;
            for (const char c : number)
                if (c >= '0' && c <= '9') digitsOnly += c;
            EXPECT_GT(std::stoull(digitsOnly), std::uint64_t{1} << 53) << number;
            continue;
        }
        EXPECT_EQ(end - text.data(), static_cast<std::ptrdiff_t>(number.size())) << number;
        // Compared as bytes because == takes 0 and -0 as equal, and the sign of "-0.0" must
        // survive.
        EXPECT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0) << number << ": " << fast << " " << reference;
    }
    const std::string pad(kPlainDecimalReach, ' ');
    double value = 0;
    for (const std::string odd : {"+1", ".5", "1.", "-", "1e5", " 1", "", "12345678901234567890"}) {
        const std::string t = odd + pad;
        const char* const end = PlainDecimalAt(t.data(), t.data() + t.size(), value);
        // Null or an early stop are both fine, as the caller then sees characters left over. What
        // may not happen is that the whole odd form passes as a plain decimal.
        EXPECT_TRUE(end == nullptr || end < t.data() + odd.size()) << odd;
    }
    const std::string shortText = "12.5\"";
    EXPECT_EQ(PlainDecimalAt(shortText.data(), shortText.data() + shortText.size(), value),
              nullptr); // too near the end
}

} // namespace
} // namespace qex
