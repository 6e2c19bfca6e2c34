/*
 * Checks loading and saving of stage files, and the stamp that ties the two together. A load
 * returns the text with the stamp of the file it came from; a save compares that stamp with the
 * file on disk, asks before overwriting something changed elsewhere, and on success moves the
 * stamp on to the new file. A declined or failed save must leave both the old bytes and the stamp
 * alone. Permission failures run through AsUnprivilegedUser, because root is not stopped by file
 * modes.
 */
#include "io/stage_file.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_folder.h"
#include <functional>

namespace qex {
namespace {

using test::AsUnprivilegedUser;
using test::OpenToOthers;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// struct tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4. With tm_isdst
// at -1, mktime itself works out whether daylight saving applies on that date.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Sets access and modification time alike. The ASSERT leaves only this helper, not the test that
// called it, and it requires the helper to return void.
void SetFileTime(const std::string& path, std::time_t seconds, long nanoseconds = 0) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Every kind of outside change gives another stamp, however small or close in time; a stamp
// with no file behind it equals none.
TEST(FileStamp, SeesEveryChange) {
    TempFolder dir;
    const std::string f = dir / "s.xml";
    WriteBytes(f, "x");
    // A fixed time in place of the clock's, so that the cases can move it by exact steps.
    SetFileTime(f, LocalTime(2024, 5, 6, 7, 8, 10));
    const FileStamp loaded = StampOf(f);
    EXPECT_EQ(StampOf(f), loaded);
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a second later", [&] { SetFileTime(f, LocalTime(2024, 5, 6, 7, 8, 11)); }},
        {"a nanosecond later", [&] { SetFileTime(f, LocalTime(2024, 5, 6, 7, 8, 10), 1); }},
        {"same time, other size",
         [&] {
             WriteBytes(f, "xy");
             SetFileTime(f, LocalTime(2024, 5, 6, 7, 8, 10));
         }},
        {"replaced by rename, same time and size",
         [&] {
             WriteBytes(dir / "new.xml", "z");
             SetFileTime(dir / "new.xml", LocalTime(2024, 5, 6, 7, 8, 10));
             std::filesystem::rename(dir / "new.xml", f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases work on one file in turn, so each is measured against the state the previous
        // one left, not against loaded.
        const FileStamp before = StampOf(f);
        c.change();
        EXPECT_NE(StampOf(f), before);
    }
    // An empty path, a missing file and a folder all give the default stamp, which differs from
    // that of a loaded file.
    for (const std::string& none : {std::string(), dir / "missing.xml", dir.path()}) {
        EXPECT_EQ(StampOf(none), FileStamp{}) << none;
        EXPECT_NE(StampOf(none), loaded);
    }
}

TEST(LoadStage, NormalisesLineBreaksAndTakesTheFileTime) {
    TempFolder dir;
    const std::string f = dir / "s.xml";
    // The length is given because the text contains a zero byte, which would otherwise end the
    // string.
    WriteBytes(f, std::string("a\rb\nc\r\nd\n\re\xE4\0z", 14));
    SetFileTime(f, LocalTime(2020, 2, 3, 4, 5, 6));
    const auto stage = LoadStage(f);
    ASSERT_TRUE(stage);
    // A lone CR, a lone LF and a CR LF pair each become one CR LF, while LF CR counts as two
    // breaks. That adds four bytes, 14 to 18; the zero byte and the non-ASCII byte pass unchanged.
    EXPECT_EQ(stage->text, std::string("a\r\nb\r\nc\r\nd\r\n\r\ne\xE4\0z", 18));
    EXPECT_EQ(stage->stamp, StampOf(f));

    Profile profile;
    // Filled with a nonzero value so that the reset to 0 by ApplyLoadedStage can be seen.
    profile.CheckpointSection.fill(3);
    FileStamp profileFileStamp;
    ApplyLoadedStage(profile, profileFileStamp, *stage);
    EXPECT_EQ(profileFileStamp, stage->stamp);
    for (Extended c : profile.CheckpointSection) EXPECT_EQ(c, 0);
}

TEST(StageView, HoldsTheTextALoadReads) {
    TempFolder dir;
    // Mixed breaks, text already in CR LF form with a zero byte, and an empty file: the view must
    // agree with the plain read in each.
    for (const std::string& bytes :
         {std::string("a\rb\nc\r\nd\n\re\xE4\0z", 14), std::string("a\r\nb\0\r\n", 7), std::string()}) {
        WriteBytes(dir / "s.xml", bytes);
        EXPECT_EQ(StageView(dir / "s.xml").Text(), ReadStageText(dir / "s.xml")) << bytes;
    }
}

// Nothing to load is an empty result, not an exception; a file that exists but cannot be read
// throws, as a later test shows. The folder named folder.xml shows that the ending alone is not
// enough.
TEST(LoadStage, NoFileLoadsNothing) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder.xml");
    for (const std::string& path : {std::string(), dir / "missing.xml", dir / "folder.xml", dir.path()}) {
        EXPECT_FALSE(LoadStage(path)) << path;
    }
}

// Dates before 1980, before 1970 and far ahead are dates like any other.
TEST(LoadStage, AnyFileDateLoads) {
    TempFolder dir;
    const std::string f = dir / "old.xml";
    for (const std::time_t when :
         {LocalTime(1975, 6, 1, 0, 0, 0), LocalTime(1969, 7, 20, 20, 17, 40), LocalTime(2150, 1, 1, 0, 0, 0)}) {
        WriteBytes(f, "x");
        SetFileTime(f, when);
        const auto stage = LoadStage(f);
        ASSERT_TRUE(stage) << when;
        EXPECT_EQ(stage->text, "x");
        EXPECT_EQ(stage->stamp.modifiedSeconds, when);
        // SaveStage updates the stamp it is given, so it gets a copy. The question is answered
        // with no, so Written proves that none stood in the way: a date before 1970, negative in
        // seconds, still matches.
        FileStamp stamp = stage->stamp;
        EXPECT_EQ(SaveStage(stamp, f, "saved", [](const char*) { return false; }), SaveOutcome::Written) << when;
    }
}

TEST(LoadStage, UnreadableFileNamesPathAndReason) {
    TempFolder dir;
    OpenToOthers(dir);
    const std::string f = dir / "locked.xml";
    WriteBytes(f, "x");
    std::filesystem::permissions(f, std::filesystem::perms::none);
    // The body may run in a forked child, so the outcome has to travel back as the returned
    // string.
    const std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        try {
            LoadStage(f);
            return "loaded";
        } catch (const Error& e) {
            return e.what();
        }
    });
    EXPECT_EQ(outcome, "Cannot read " + f + ": Permission denied");
}

// Starts each test with a file of known bytes and time, already loaded, so profileFileStamp
// matches the disk until the test changes something.
class SaveStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(file, "old\r\n");
        SetFileTime(file, LocalTime(2021, 3, 4, 5, 6, 8));
        profileFileStamp = LoadStage(file)->stamp;
    }
    // The save's questions; answers with answer and counts the calls.
    SaveQuestion Ask(bool answer) {
        return [this, answer](const char* question) {
            ++questions;
            asked = question;
            return answer;
        };
    }
    // Must stay declared before file, whose initialiser uses it; members are initialised in the
    // order of declaration.
    TempFolder dir;
    const std::string file = dir / "s.xml";
    FileStamp profileFileStamp;
    int questions = 0;
    std::string asked;
};

TEST_F(SaveStageTest, UnchangedFileIsWrittenWithoutAsking) {
    // The bytes 0x80 and 0xFF are not valid UTF-8 and must reach the disk unconverted.
    const std::string document = "new\r\n\x80\xFF end";
    EXPECT_EQ(SaveStage(profileFileStamp, file, document, Ask(false)), SaveOutcome::Written);
    EXPECT_EQ(ReadBytes(file), document);
    EXPECT_EQ(profileFileStamp, StampOf(file));
    // The first save changed the file itself. This one passes without a question only because that
    // save stored the new stamp; otherwise the answer no would give Declined.
    EXPECT_EQ(SaveStage(profileFileStamp, file, "again", Ask(false)), SaveOutcome::Written);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(ReadBytes(file), "again");
}

TEST_F(SaveStageTest, ExternalChangeAsks) {
    const FileStamp loaded = profileFileStamp;
    SetFileTime(file, LocalTime(2021, 3, 4, 5, 6, 8), 1); // a nanosecond after the load's time
    EXPECT_EQ(SaveStage(profileFileStamp, file, "declined", Ask(false)), SaveOutcome::Declined);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    // The stamp stays that of the load, so the next save asks again instead of taking the outside
    // change as known.
    EXPECT_EQ(profileFileStamp, loaded);

    EXPECT_EQ(SaveStage(profileFileStamp, file, "accepted", Ask(true)), SaveOutcome::Written);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(ReadBytes(file), "accepted");
    EXPECT_EQ(profileFileStamp, StampOf(file));

    FileStamp fresh; // nothing loaded yet: never matches
    EXPECT_EQ(SaveStage(fresh, file, "x", Ask(false)), SaveOutcome::Declined);
    EXPECT_EQ(questions, 3);
}

// A path that names no file yet: created without a question in a folder that exists; in a
// missing folder nothing is written and the message names the folder.
TEST_F(SaveStageTest, NewFiles) {
    const struct {
        const char* name;
        std::string path;
        std::string error; // empty: written
    } cases[] = {
        {"new name", dir / "new.xml", ""},
        {"missing folder", dir / "nowhere/new.xml",
         "Cannot write " + (dir / "nowhere/new.xml") + ": the folder " + (dir / "nowhere") + " does not exist"},
        {"a folder", dir.path(), "Cannot write " + dir.path() + ": Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the first case succeeds and moves the stamp to
        // new.xml.
        const FileStamp before = profileFileStamp;
        try {
            EXPECT_EQ(SaveStage(profileFileStamp, c.path, "x\r\n", Ask(false)), SaveOutcome::Written);
            // Reached only when the save did not throw, so a case that expects an error fails
            // here.
            EXPECT_TRUE(c.error.empty());
            EXPECT_EQ(ReadBytes(c.path), "x\r\n");
            EXPECT_EQ(profileFileStamp, StampOf(c.path));
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.error);
            EXPECT_EQ(profileFileStamp, before);
        }
        EXPECT_EQ(questions, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// Saving through a link must change the file it points to. Renaming a new file onto the link's own
// path would turn the link into a regular file, and a newly created file would not have the mode
// 0640 by itself.
TEST_F(SaveStageTest, KeepsPermissionsAndLinks) {
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    const std::string link = dir / "link.xml";
    std::filesystem::create_symlink(file, link);
    EXPECT_EQ(SaveStage(profileFileStamp, link, "via link", Ask(true)), SaveOutcome::Written);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), "via link");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

// Runs without giving up root, and root could write the file anyway, so there the question can
// only come from the permission bits. Accepting replaces the content but keeps the mode 0444.
TEST_F(SaveStageTest, ReadOnlyFileAsksFirst) {
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    const FileStamp loaded = profileFileStamp;
    EXPECT_EQ(SaveStage(profileFileStamp, file, "declined", Ask(false)), SaveOutcome::Declined);
    EXPECT_EQ(asked, kReadOnlyQuestion);
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    EXPECT_EQ(profileFileStamp, loaded);

    EXPECT_EQ(SaveStage(profileFileStamp, file, "accepted", Ask(true)), SaveOutcome::Written);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(ReadBytes(file), "accepted");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0444));
}

// Opening a pipe normally waits for someone at the other end, so a load or save that opened it
// like a file could hang. The yes to any question makes sure that the refusal is not just a
// declined save.
TEST(SaveStage, RefusesWhatIsNoRegularFile) {
    TempFolder dir;
    const std::string pipe = dir / "pipe.xml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(LoadStage(pipe));
    FileStamp profileFileStamp = StampOf(pipe);
    try {
        SaveStage(profileFileStamp, pipe, "x", [](const char*) { return true; });
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write " + pipe + ": not a regular file");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(SaveStageTest, UnwritableFolderLeavesTheOldFileWhole) {
    // No file can be created in a folder of mode 0555, though others may still enter it and read.
    // The destructor of TempFolder gives the owner back the rights it needs for removal.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    const FileStamp loaded = profileFileStamp;
    const std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        try {
            SaveStage(profileFileStamp, file, "new", Ask(true));
            return "written";
        } catch (const Error& e) {
            // Under root the save works on the child's copy of the stamp, which the check after
            // the call cannot see. So the comparison is made here and reported in the string.
            return std::string(e.what()) + (profileFileStamp == loaded ? "" : " (file time changed)");
        }
    });
    EXPECT_EQ(outcome, "Cannot write " + file + ": Permission denied");
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    EXPECT_EQ(profileFileStamp, loaded);
}

TEST_F(SaveStageTest, WriteFailingHalfwayLeavesTheOldFileWhole) {
    // A file size limit stops the write after 1000 bytes, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the save
    // can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process can raise it again up to the hard
    // limit.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileStamp loaded = profileFileStamp;
    std::string message;
    try {
        SaveStage(profileFileStamp, file, std::string(5000, 'n'), Ask(true));
    } catch (const Error& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler hold for the whole process, so both are restored before the checks,
    // whatever the save did.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Cannot write " + file + ": File too large");
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    EXPECT_EQ(profileFileStamp, loaded);
    // Only s.xml itself may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "temporary file left";
}

// The first argument alone decides: a missing file there is not made up for by a good second one.
// The ending is compared with case, and a folder does not count as a file.
TEST(CommandLineStage, FirstArgumentNamingAnExistingXmlFile) {
    TempFolder dir;
    WriteBytes(dir / "good.xml", "x");
    WriteBytes(dir / "caps.XML", "x");
    std::filesystem::create_directory(dir / "folder.xml");
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> expected;
    } cases[] = {
        {{}, std::nullopt},
        {{dir / "good.xml"}, dir / "good.xml"},
        {{dir / "good.xml", "more"}, dir / "good.xml"},
        {{dir / "caps.XML"}, std::nullopt},
        {{dir / "folder.xml"}, std::nullopt},
        {{dir / "missing.xml", dir / "good.xml"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLineStage(c.arguments), c.expected);
}

} // namespace
} // namespace qex
