/*
 * Runs the stats command on small profiles and compares its JSON with the exact expected text,
 * line breaks and key order included. The cases go from the full default document through rounding
 * and an empty profile to input that must fail without printing a partial object.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli_runner.h"
#include "model/default_document.h"

namespace qex::test {
namespace {

// The numbers check each other: a climb of 15 km at 6 % gains 15 * 10 * 6 = 900 m, the three
// climbs add up to the ascent of 3550 m, and 2000 + 3550 - 5150 gives the end at 400 m.
TEST(StatsCli, DefaultDocument) {
    ScratchDir dir;
    const CliResult r = RunCli({"stats", dir.Write("stage.xml", std::string(kDefaultDocument) + "</profile>\r\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"length_km\":180,\"start_m\":2000,\"end_m\":400,\"ascent_m\":3550,\"descent_m\":5150,\n"
              " \"highest\":{\"km\":0,\"m\":2000},\"lowest\":{\"km\":55,\"m\":-100},\"max_slope\":8,\"min_slope\":-9,\n"
              " \"climbs\":[\n"
              "  {\"start_km\":20,\"end_km\":35,\"length_km\":15,\"gain_m\":900,\"avg_slope\":6,\"max_slope\":6,"
              "\"category\":\"HC\",\"steepest_km_gradient\":6},\n"
              "  {\"start_km\":115,\"end_km\":130,\"length_km\":15,\"gain_m\":1050,\"avg_slope\":7,\"max_slope\":7,"
              "\"category\":\"HC\",\"steepest_km_gradient\":7},\n"
              "  {\"start_km\":140,\"end_km\":160,\"length_km\":20,\"gain_m\":1600,\"avg_slope\":8,\"max_slope\":8,"
              "\"category\":\"HC\",\"steepest_km_gradient\":8}],\n"
              " \"steepest_km_gradient\":8,\"steepest_500m_gradient\":8}\n");
    EXPECT_EQ(r.err, "");
    // a JSON reader takes it, with exactly the documented keys
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    QStringList keys = json.object().keys();
    // Sorted so that the comparison depends only on which keys exist. A missing or an additional
    // key at the top level fails it.
    keys.sort();
    EXPECT_EQ(
        keys.join(',').toStdString(),
        "ascent_m,climbs,descent_m,end_m,highest,length_km,lowest,max_slope,min_slope,start_m,steepest_500m_gradient,"
        "steepest_km_gradient");
}

// 333.3 m at 2 % climb 6.666 m and 666.7 m at -1.006 % fall 6.707 m, so the end is 99.963 m, shown
// as 99.96. Over the whole kilometre that is -0.004 %, printed as plain 0. The best 500 m take the
// climb and 166.7 m of the descent: 4.989 m, or 0.998 %, shown as 1.
TEST(StatsCli, RoundsToTwoDecimalsAndListsNoClimbBelowCategory4) {
    ScratchDir dir;
    const CliResult r =
        RunCli({"stats", dir.Write("s.xml", "<start altitude=\"100.004\" /><section length=\"0.3333\" slope=\"2\" />"
                                            "<section length=\"0.6667\" slope=\"-1.006\" /></profile>")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"length_km\":1,\"start_m\":100,\"end_m\":99.96,\"ascent_m\":6.67,\"descent_m\":6.71,\n"
        " \"highest\":{\"km\":0.33,\"m\":106.67},\"lowest\":{\"km\":1,\"m\":99.96},\"max_slope\":2,"
        "\"min_slope\":-1.01,\n \"climbs\":[],\n \"steepest_km_gradient\":0,\"steepest_500m_gradient\":1}\n");
}

TEST(StatsCli, EmptyProfileAndErrors) {
    ScratchDir dir;
    // With no length there is no stretch of 1 km or 500 m to measure, so both gradients are null,
    // not 0. Highest and lowest both fall back to the start.
    const CliResult empty = RunCli({"stats", dir.Write("e.xml", "<start altitude=\"-50\" /></profile>")});
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, "{\"length_km\":0,\"start_m\":-50,\"end_m\":-50,\"ascent_m\":0,\"descent_m\":0,\n"
                         " \"highest\":{\"km\":0,\"m\":-50},\"lowest\":{\"km\":0,\"m\":-50},\"max_slope\":0,"
                         "\"min_slope\":0,\n \"climbs\":[],\n \"steepest_km_gradient\":null,"
                         "\"steepest_500m_gradient\":null}\n");
    // beyond what a JSON number carries: the fault, and nothing on standard output
    const CliResult huge = RunCli({"stats", dir.Write("h.xml", "<section length=\"1e400\" slope=\"1\" /></profile>")});
    // The largest double is about 1.8e308, so a length of 1e400 cannot be held.
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_EQ(huge.err, "Floating point overflow\n");
    EXPECT_EQ(huge.out, "");
    const CliResult missing = RunCli({"stats", dir.Path("none.xml")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    // The command takes exactly one file: none and two are both usage errors.
    for (const auto& args : std::vector<std::vector<std::string>>{{"stats"}, {"stats", "a", "b"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("qex-profiler-cli stats FILE"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace qex::test
