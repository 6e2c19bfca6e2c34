/*
 * Checks the list of recent stages, which runs from newest to oldest, holds at most ten and has no
 * repeats. WithRecentStage and WithoutRecentStage return a changed list, while WriteRecentStages
 * and ReadRecentStages keep it in the settings file, where it must not disturb the other settings.
 */
#include "io/recent_stages.h"

#include <gtest/gtest.h>

#include "io/settings.h"
#include "temp_folder.h"

namespace qex {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using List = std::vector<std::string>;

// Both ends are included, so Numbered(1, 10) is a full list with number 10 as the oldest.
List Numbered(int from, int to) {
    List list;
    for (int i = from; i <= to; ++i) list.push_back("/stages/" + std::to_string(i) + ".xml");
    return list;
}

TEST(RecentStages, NewestFirstWithoutRepeatsAtMostTen) {
    const struct {
        const char* what;
        List before;
        std::string added;
        List after;
    } cases[] = {
        {"first entry", {}, "/a.xml", {"/a.xml"}},
        {"new on top", {"/a.xml", "/b.xml"}, "/c.xml", {"/c.xml", "/a.xml", "/b.xml"}},
        {"listed one moves to the top", {"/a.xml", "/b.xml", "/c.xml"}, "/c.xml", {"/c.xml", "/a.xml", "/b.xml"}},
        {"top stays top", {"/a.xml", "/b.xml"}, "/a.xml", {"/a.xml", "/b.xml"}},
        {"the oldest goes beyond ten", Numbered(1, 10), "/new.xml",
         [] {
             // Ten entries and a new one make eleven, so the last, number 10, drops out and 1 to 9
             // follow the new path.
             List l = Numbered(1, 9);
             l.insert(l.begin(), "/new.xml");
             return l;
         }()},
        {"a full list keeps all when one moves up", Numbered(1, 10), "/stages/10.xml",
         [] {
             // Number 10 is already listed, so it moves rather than being added, and nothing drops
             // out.
             List l = Numbered(1, 9);
             l.insert(l.begin(), "/stages/10.xml");
             return l;
         }()},
    };
    for (const auto& c : cases) EXPECT_EQ(WithRecentStage(c.before, c.added), c.after) << c.what;
    EXPECT_EQ(WithoutRecentStage({"/a.xml", "/b.xml", "/c.xml"}, "/b.xml"), (List{"/a.xml", "/c.xml"}));
    // Removing a path that is not listed changes nothing.
    EXPECT_EQ(WithoutRecentStage({"/a.xml"}, "/z.xml"), (List{"/a.xml"}));
}

TEST(RecentStages, SurviveInTheSettingsFileBesideTheOtherSettings) {
    TempFolder dir;
    const std::string path = dir / kSettingsFileName;
    EXPECT_TRUE(ReadRecentStages(path).empty()) << "no file yet";
    Settings settings = DefaultSettings();
    settings.FileName = "/stages/current.xml";
    WriteSettings(path, settings);

    // Outer blanks and quotes are what INI reading would strip, so these names survive only if
    // they are written in quotes.
    const List recent = {"/stages/a.xml", " /odd/ blanks .xml ", "\"quoted\".xml", "/stages/b.xml"};
    WriteRecentStages(path, recent);
    EXPECT_EQ(ReadRecentStages(path), recent);
    // Writing the list must leave the section with the other settings alone.
    EXPECT_EQ(ReadSettings(path).FileName, "/stages/current.xml");

    // A shorter list leaves nothing of the longer one behind.
    WriteRecentStages(path, {"/stages/b.xml"});
    EXPECT_EQ(ReadRecentStages(path), List{"/stages/b.xml"});
    // A name that would break the file's lines is not kept; the rest is.
    WriteRecentStages(path, {"/bad\nname.xml", "/stages/c.xml"});
    EXPECT_EQ(ReadRecentStages(path), List{"/stages/c.xml"});
}

TEST(RecentStages, HandEditedFilesReadWithoutGapsOrRepeats) {
    TempFolder dir;
    const std::string path = dir / kSettingsFileName;
    // Stage2 is empty, stage3 is found despite its small letter, Stage4 repeats Stage1 and Stage11
    // lies beyond the ten places. That leaves two entries, closed up without a gap.
    WriteBytes(path, "[main]\r\nFileName=/x.xml\r\n[Recent]\r\nStage1=/a.xml\r\nStage2=\r\nstage3=/b.xml\r\n"
                     "Stage4=/a.xml\r\nStage11=/c.xml\r\n");
    EXPECT_EQ(ReadRecentStages(path), (List{"/a.xml", "/b.xml"}));
}

} // namespace
} // namespace qex
