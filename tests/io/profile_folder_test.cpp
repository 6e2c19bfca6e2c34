/*
 * Checks the list of stage files that goes with a path text. FolderPart cuts the folder off the
 * text, ListProfileFolder lists that folder and marks the entry equal to the text,
 * FolderChangeTest does so only when the folder differs from the last one, and StepSelection moves
 * the mark. A missing folder comes back as a failed list, not as an exception.
 */
#include "io/profile_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_folder.h"

namespace qex {
namespace {

using test::TempFolder;
using test::WriteBytes;

// The folder keeps its separator, so folder and file name joined give the path again. Text without
// a separator has an empty folder part.
TEST(FolderPart, UpToTheLastSeparator) {
    const struct {
        std::string path;
        std::string folder;
    } cases[] = {
        {"/home/u/stage.xml", "/home/u/"},
        {"stage.xml", ""},
        {"/", "/"},
        {"a/b/", "a/b/"},
        {"", ""},
        {"rel/s.xml", "rel/"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
}

class FolderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the names that end in lower-case .xml belong in the list; c.XML, d.xml.bak, a.xmlx
        // and xml are near misses.
        for (const char* name : {"b.xml", "A.xml", "c.XML", "d.xml.bak", ".hidden.xml", "x.txt", "a.xmlx", "xml"}) {
            WriteBytes(dir / name, "x");
        }
        // The ending of the name decides, so this folder is listed among the files.
        std::filesystem::create_directory(dir / "sub.xml");
        std::filesystem::create_directory(dir / "empty");
    }
    TempFolder dir;
};

TEST_F(FolderListTest, StageFilesSortedByNameWithTheCurrentOneSelected) {
    // The order is by character code: the dot comes before capitals, and capitals before small
    // letters.
    const std::vector<std::string> expected = {dir / ".hidden.xml", dir / "A.xml", dir / "b.xml", dir / "sub.xml"};
    const struct {
        std::string pathText;
        int selected;
    } cases[] = {
        {dir / "b.xml", 2}, {dir / "sub.xml", 3}, {dir / "B.xml", -1}, {dir / "gone.xml", -1}, {dir.path(), -1},
    };
    // The whole text must equal an entry, including case, so B.xml selects nothing although b.xml
    // is there.
    for (const auto& c : cases) {
        const FolderList list = ListProfileFolder(c.pathText);
        EXPECT_FALSE(list.failed);
        EXPECT_EQ(list.entries, expected);
        EXPECT_EQ(list.selected, c.selected) << c.pathText;
    }
}

TEST_F(FolderListTest, EmptyAndMissingFolders) {
    const FolderList empty = ListProfileFolder(dir / "empty/x.xml");
    EXPECT_FALSE(empty.failed);
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_EQ(empty.selected, -1);

    // The second path uses a file as its folder, which fails just like a folder that does not
    // exist. The empty folder above is no failure.
    for (const std::string& path : {dir / "nowhere/x.xml", dir / "b.xml/x.xml"}) {
        const FolderList missing = ListProfileFolder(path);
        EXPECT_TRUE(missing.failed) << path;
        EXPECT_TRUE(missing.entries.empty());
        EXPECT_EQ(missing.selected, -1);
    }
}

TEST_F(FolderListTest, NoFolderPartListsTheWorkingFolder) {
    const auto before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back right after the call.
    // With no folder in the text, the entries carry none either.
    std::filesystem::current_path(dir.path());
    const FolderList list = ListProfileFolder("b.xml");
    std::filesystem::current_path(before);
    EXPECT_EQ(list.entries, (std::vector<std::string>{".hidden.xml", "A.xml", "b.xml", "sub.xml"}));
    EXPECT_EQ(list.selected, 2);
}

TEST_F(FolderListTest, ChangeTestListsOnlyWhenTheFolderChanges) {
    std::string lastFolder;
    auto list = FolderChangeTest(lastFolder, dir / "b.xml");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entries.size(), 4u);
    EXPECT_EQ(lastFolder, dir.path());

    // Typing on within the same folder gives no list, so the caller can keep the one it has.
    EXPECT_FALSE(FolderChangeTest(lastFolder, dir / "typing a name"));

    list = FolderChangeTest(lastFolder, dir / "nowhere/");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->failed);
    // A folder that failed is remembered as well, so it is not tried again until the text names
    // another.
    EXPECT_EQ(lastFolder, dir / "nowhere/");
}

TEST(StepSelection, PlusAndMinusWithoutRangeCheck) {
    const std::vector<std::string> entries = {"a.xml", "b.xml", "c.xml"};
    const struct {
        int selected;
        int step;
        int expected;
        std::string text;
    } cases[] = {
        {-1, 1, 0, "a.xml"}, {0, 1, 1, "b.xml"}, {2, 1, -1, ""}, {1, -1, 0, "a.xml"}, {0, -1, -1, ""}, {-1, -1, -1, ""},
    };
    // A step past either end clears the selection instead of stopping there: 2 + 1 = 3 is beyond
    // the last index and gives -1 with an empty text. From -1, a step forward reaches the first
    // entry.
    for (const auto& c : cases) {
        const StepResult r = StepSelection(entries, c.selected, c.step);
        EXPECT_EQ(r.selected, c.expected) << c.selected << " " << c.step;
        EXPECT_EQ(r.text, c.text) << c.selected << " " << c.step;
    }
    EXPECT_EQ(StepSelection({}, -1, 1).selected, -1);
}

} // namespace
} // namespace qex
