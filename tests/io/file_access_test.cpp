// Reading regular files only, and the atomic replace's rules for owners, links and read-only files.
#include <filesystem>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/atomic_file.h"
#include "io/file_read.h"
#include "model/extended.h"
#include "temp_folder.h"

namespace qex {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

using Reader = std::string (*)(const std::string& path, std::size_t maxBytes, const char* maxText);

// The two ways of reading a whole file, which must agree.
const Reader kReaders[] = {
    [](const std::string& path, std::size_t maxBytes, const char* maxText) {
        // Returns an owning string, so the result outlives whatever the reader used.
        return ReadRegularFile(path, maxBytes, maxText);
    },
    [](const std::string& path, std::size_t maxBytes, const char* maxText) {
        // The bytes are copied into the returned string while the temporary mapping still lives.
        // It is destroyed at the end of this statement, so handing out a view of it would leave a
        // dangling one.
        return std::string(MappedFile(path, maxBytes, maxText).Bytes());
    },
};

// Turns either outcome into a string, so that a table can hold successes and failures side by
// side. The word "read" cannot be mistaken for a refusal, since the expected ones start with
// "Cannot read". An exception of a type other than Error passes through and fails the test.
std::string ReadMessage(Reader read, const std::string& path, std::size_t maxBytes, const char* maxText) {
    try {
        read(path, maxBytes, maxText);
        return "read";
    } catch (const Error& e) {
        return e.what();
    }
}

// The counterpart of ReadMessage for writes: "written" or the text of the Error. Unless a test
// asks for Replace, a read-only target is to be refused.
std::string WriteMessage(const std::string& path, std::string_view bytes,
                         ReadOnlyFile readOnly = ReadOnlyFile::Refuse) {
    try {
        WriteFileAtomically(path, bytes, readOnly);
        return "written";
    } catch (const Error& e) {
        return e.what();
    }
}

// A directory iterator gives its entries in no specified order, hence the sort. It skips just "."
// and "..", so a hidden temporary file that a write forgot would show up here.
std::vector<std::string> Names(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReadRegularFile, ReadsWholeFilesWhateverTheirReportedSize) {
    TempFolder dir;
    // The explicit length of 5 keeps the NUL and what follows it; a plain literal would end after
    // "a". With the 70000 letters the file has 70005 bytes, none of which may be changed, line
    // ends included.
    const std::string bytes = std::string("a\0\xff\r\n", 5) + std::string(70000, 'z');
    WriteBytes(dir / "s.xml", bytes);
    // An empty file is a valid file and gives an empty string, not an error. As mmap rejects a
    // length of 0, a reader that maps has to treat it as a case of its own.
    WriteBytes(dir / "empty.xml", "");
    for (const Reader read : kReaders) {
        EXPECT_EQ(read(dir / "s.xml", kMaxStageBytes, kMaxStageSizeText), bytes);
        EXPECT_EQ(read(dir / "empty.xml", kMaxStageBytes, kMaxStageSizeText), "");
        // Kernel files report a size of 0 and still have content.
        EXPECT_NE(read("/proc/self/status", kMaxStageBytes, kMaxStageSizeText).find("Pid:"), std::string::npos);
    }
}

TEST(ReadRegularFile, RefusesWhatIsNoRegularFileOrTooLarge) {
    TempFolder dir;
    const std::string pipe = dir / "pipe.xml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0); // no writer: a blocking open would never return
    fs::create_directory(dir / "folder.xml");
    // One byte over the cap of 10, while fits.xml below has exactly 10: the cap itself is still
    // allowed.
    WriteBytes(dir / "big.xml", std::string(11, 'x'));
    WriteBytes(dir / "fits.xml", std::string(10, 'x'));
    // Each row gives the path, the cap and the full outcome. In the expected texts "/" binds
    // tighter than "+", so dir / "folder.xml" becomes a path before it is joined to the words
    // around it.
    const struct {
        std::string path;
        std::size_t maxBytes;
        std::string expected;
    } cases[] = {
        {pipe, kMaxStageBytes, "Cannot read " + pipe + ": Not a regular file"},
        {dir / "folder.xml", kMaxStageBytes, "Cannot read " + dir / "folder.xml" + ": Not a regular file"},
        {"/dev/zero", kMaxStageBytes, "Cannot read /dev/zero: Not a regular file"},
        {dir / "missing.xml", kMaxStageBytes, "Cannot read " + dir / "missing.xml" + ": No such file or directory"},
        {dir / "big.xml", 10, "Cannot read " + dir / "big.xml" + ": the file is larger than 10 bytes"},
        {dir / "fits.xml", 10, "read"},
        // a kernel file that turns out longer than its reported size meets the cap while read
        {"/proc/self/maps", 16, "Cannot read /proc/self/maps: the file is larger than 10 bytes"},
    };
    // The same "10 bytes" is passed for each row, even where the cap is 16 or kMaxStageBytes. The
    // row for /proc/self/maps therefore expects "10 bytes" too: the message quotes the caller's
    // text and does not format the number.
    for (const Reader read : kReaders)
        for (const auto& c : cases) EXPECT_EQ(ReadMessage(read, c.path, c.maxBytes, "10 bytes"), c.expected) << c.path;
}

TEST(WriteFileAtomically, NewAndReplacedFilesLeaveNothingBeside) {
    TempFolder dir;
    // The mask belongs to the whole process, so it is put back after the writes. With 022 a new
    // file gets 0666 without the write bits of group and others, which is 0644.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(WriteMessage(dir / "new.xml", "one"), "written");
    EXPECT_EQ(fs::status(dir / "new.xml").permissions(), fs::perms(0644));
    // 0600 differs from what a new file would get under this mask, so finding it again after the
    // second write shows that the mode was taken over from the replaced file.
    fs::permissions(dir / "new.xml", fs::perms(0600));
    EXPECT_EQ(WriteMessage(dir / "new.xml", "two"), "written");
    ::umask(mask);
    EXPECT_EQ(ReadBytes(dir / "new.xml"), "two");
    EXPECT_EQ(fs::status(dir / "new.xml").permissions(), fs::perms(0600));
    // Names also lists hidden files, so a single entry proves that no temporary file stayed
    // behind.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"new.xml"});
}

// A write killed at its rename leaves its hidden file; the next write of that target removes
// such files of processes that are gone, and nothing a live write may still use.
TEST(WriteFileAtomically, RemovesHiddenFilesThatKilledWritesLeft) {
    TempFolder dir;
    // Gets the number of a process that has surely ended. The child leaves through _exit, which
    // skips the exit handlers and stream buffers copied from the parent, and waitpid reaps it, as
    // an unreaped child still counts as existing.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), live = std::to_string(::getpid());
    // A leftover is named by a dot, the target's name, a dot, the process number, a dash and a
    // suffix. For process 4242 these two are .s.xml.4242-0 and .s.xml.4242-Ab3x9Z.
    const std::vector<std::string> left = {".s.xml." + dead + "-0", ".s.xml." + dead + "-Ab3x9Z"};
    // Each of these misses one condition for removal. The last four have no process number, no
    // suffix, another target's name and no leading dot.
    const std::vector<std::string> kept = {
        ".s.xml." + live + "-0",  // its process is alive
        ".s.xml." + dead + "-1",  // locked: a process holds it open
        ".s.xml." + dead + "-ab", // not a name a write gives
        ".s.xml.notes",           ".s.xml." + dead, ".t.xml." + dead + "-0", "s.xml." + dead + "-0",
    };
    for (const std::string& name : left) WriteBytes(dir / name, "old");
    for (const std::string& name : kept) WriteBytes(dir / name, "old");
    // Its name fits a leftover of the dead process, but it is a directory and has to stay.
    fs::create_directory(dir / (".s.xml." + dead + "-2"));
    // An flock belongs to the open file, not to the process, so it also blocks an attempt made
    // through a second open in this same process. The descriptor must stay open until the write is
    // done, because closing it drops the lock.
    const int held = ::open((dir / (".s.xml." + dead + "-1")).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(WriteMessage(dir / "s.xml", "new"), "written");
    ::close(held);
    // What remains is the kept files, the directory and the new target, sorted the way Names
    // sorts.
    std::vector<std::string> expected = kept;
    expected.push_back(".s.xml." + dead + "-2");
    expected.push_back("s.xml");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir), expected);
}

TEST(WriteFileAtomically, KeepsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
    TempFolder dir;
    const std::string f = dir / "s.xml";
    WriteBytes(f, "old");
    ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
    fs::permissions(f, fs::perms(0604));
    EXPECT_EQ(WriteMessage(f, "new"), "written");
    // The word struct is needed, because stat is also the name of the function called below.
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    // st_mode also holds the file type; the mask leaves the permission bits and the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadBytes(f), "new");
}

TEST(WriteFileAtomically, LinksAndReadOnlyFiles) {
    TempFolder dir;
    const std::string file = dir / "s.xml", hard = dir / "hard.xml", dangling = dir / "dangling.xml",
                      locked = dir / "locked.xml", link = dir / "link.xml";
    WriteBytes(file, "old");
    // Both names now lead to one file with a link count of 2. A rename over one of them would
    // leave the old content under the other, which is why the write is refused.
    fs::create_hard_link(file, hard);
    fs::create_symlink(dir / "nowhere.xml", dangling);
    WriteBytes(locked, "old");
    fs::permissions(locked, fs::perms(0444));
    const struct {
        std::string path;
        ReadOnlyFile readOnly;
        std::string expected;
    } cases[] = {
        {file, ReadOnlyFile::Refuse,
         "Cannot write " + file + ": the file has 2 hard links, which a replace would split"},
        {dangling, ReadOnlyFile::Refuse, "Cannot write " + dangling + ": the link points to no file"},
        {locked, ReadOnlyFile::Refuse, "Cannot write " + locked + ": the file is read-only"},
        {dir.path(), ReadOnlyFile::Refuse, "Cannot write " + dir.path() + ": Is a directory"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteMessage(c.path, "new", c.readOnly), c.expected) << c.path;
    // A refusal must leave things as they were: content, link count and the dangling link itself.
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(locked), "old");
    EXPECT_TRUE(IsReadOnlyFile(locked));
    // Asked through the second name of the first file, which was never made read-only.
    EXPECT_FALSE(IsReadOnlyFile(hard));

    // With Replace the content changes, yet the file is still 0444 afterwards.
    EXPECT_EQ(WriteMessage(locked, "new", ReadOnlyFile::Replace), "written");
    EXPECT_EQ(ReadBytes(locked), "new");
    EXPECT_EQ(fs::status(locked).permissions(), fs::perms(0444));

    // Brings the link count of s.xml back to 1; otherwise the write through the link below would
    // be refused.
    fs::remove(hard);
    fs::create_symlink("s.xml", link); // relative, as links usually are
    // The relative target counts from the link's own folder, not from the working directory. The
    // new content has to land in s.xml while link.xml stays a link; renaming onto the link's own
    // path would turn it into a regular file.
    EXPECT_EQ(WriteMessage(link, "via link"), "written");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), "via link");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"dangling.xml", "link.xml", "locked.xml", "s.xml"}));
}

} // namespace
} // namespace qex
