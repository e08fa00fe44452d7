// The sequential text file.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/file_channel.hpp"

namespace xword::screen {
namespace {

namespace fs = std::filesystem;

// Each test has a directory of its own and one channel, whose errors the armed trap collects in
// `errors` in the order they come. Comparing the whole vector therefore also proves that the other
// calls reported none.
class FileChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = fs::temp_directory_path() / ("xword-files-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        trap.arm([this](int number) { errors.push_back(number); });
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string path(const char* name) const { return (directory / name).string(); }
    void writeFile(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps CR, LF and NUL bytes as given, and the temporary stream closes at the
        // end of the statement, so the file is complete before the channel opens it.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readFile(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    fs::path directory;
    ErrorTrap trap;
    FileChannel files{trap};
    std::vector<int> errors;
};

TEST_F(FileChannelTest, NumberLineRoundTrips)
{
    ASSERT_TRUE(files.open(path("n.txt"), 1, FileMode::Output));
    ASSERT_TRUE(files.writeLine(1, "AB"));
    ASSERT_TRUE(files.writeNumberLine(1, 57));
    ASSERT_TRUE(files.close(1));
    // A number is written with a space before and after it, so 57 takes four characters before its
    // CR LF.
    EXPECT_EQ(readFile("n.txt"), "AB\r\n 57 \r\n");

    ASSERT_TRUE(files.open(path("n.txt"), 1, FileMode::Input));
    std::string line;
    int number = 0;
    ASSERT_TRUE(files.readLine(1, line));
    ASSERT_TRUE(files.readNumber(1, number));
    EXPECT_EQ(line, "AB");
    EXPECT_EQ(number, 57);
    EXPECT_FALSE(files.readNumber(1, number));
    EXPECT_EQ(errors, std::vector<int>{kInputPastEndOfFile});
}

TEST_F(FileChannelTest, ReadingALineFromAnEmptyFileFails)
{
    writeFile("empty", "");
    ASSERT_TRUE(files.open(path("empty"), 1, FileMode::Input));
    // A value set beforehand shows that a failed read leaves the caller's string alone.
    std::string line = "kept";
    EXPECT_FALSE(files.readLine(1, line));
    EXPECT_EQ(line, "kept");
    EXPECT_EQ(errors, std::vector<int>{kInputPastEndOfFile});
}

TEST_F(FileChannelTest, LinesEndAtCarriageReturnAndDropNuls)
{
    // The length is needed because the text holds a NUL. It covers ten characters and the
    // literal's closing NUL, which is dropped too, so the last line is just "e". The LF after the
    // first CR belongs to the line end; the one between c and d has no CR before it and stays in
    // the line.
    writeFile("l", std::string("a\0b\r\nc\nd\re", 11));
    ASSERT_TRUE(files.open(path("l"), 1, FileMode::Input));
    std::string line;
    files.readLine(1, line);
    EXPECT_EQ(line, "ab");
    files.readLine(1, line);
    EXPECT_EQ(line, "c\nd");
    files.readLine(1, line);
    EXPECT_EQ(line, "e");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileChannelTest, ReadNumberFields)
{
    // Blanks before a number are skipped, and a comma, a blank or a line end closes the field: 12,
    // then -7, then x9, which gives 0 without an error, then 3 from the next line.
    writeFile("n", "  12,-7 x9\r\n 3 ");
    ASSERT_TRUE(files.open(path("n"), 1, FileMode::Input));
    int a = 0, b = 0, c = 0, d = 0;
    files.readNumber(1, a);
    files.readNumber(1, b);
    files.readNumber(1, c);
    files.readNumber(1, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{12, -7, 0, 3}));
    // 70000 fits an int, so kOverflow comes from a narrower range that readNumber keeps; the 5
    // shows that the variable is not touched.
    int overflow = 5;
    writeFile("big", "70000\r\n");
    files.close(1);
    files.open(path("big"), 1, FileMode::Input);
    EXPECT_FALSE(files.readNumber(1, overflow));
    EXPECT_EQ(overflow, 5);
    EXPECT_EQ(errors, std::vector<int>{kOverflow});
}

// The failing calls pair in order with the list at the end. Channel 2 and a read on a closed
// channel share one number, and a missing folder is reported by the open already, not by the
// close.
TEST_F(FileChannelTest, ErrorNumbers)
{
    std::string line;
    EXPECT_FALSE(files.open(path("missing"), 1, FileMode::Input));
    EXPECT_FALSE(files.open("", 1, FileMode::Input));
    EXPECT_FALSE(files.open(path("x"), 2, FileMode::Output));
    EXPECT_FALSE(files.open(path("nodir/x"), 1, FileMode::Output));
    EXPECT_FALSE(files.readLine(1, line));
    ASSERT_TRUE(files.open(path("w"), 1, FileMode::Output));
    EXPECT_FALSE(files.open(path("w"), 1, FileMode::Output));
    EXPECT_FALSE(files.readLine(1, line));
    EXPECT_EQ(errors, (std::vector<int>{kFileNotFound, kBadFileName, kBadFileNameOrNumber, kPathNotFound,
                                        kBadFileNameOrNumber, kFileAlreadyOpen, kBadFileMode}));
}

TEST_F(FileChannelTest, OnlyRegularFilesOfASaneSizeAreRead)
{
    fs::create_directory(directory / "dir");
    writeFile("huge", std::string(FileChannel::kMaxInputBytes + 1, 'A'));
    // The FIFO has no writer, so an open that waited for one would hang the test instead of
    // failing.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    for (const char* name : {"dir", "huge", "fifo"}) {
        errors.clear();
        EXPECT_FALSE(files.open(path(name), 1, FileMode::Input)) << name;
        EXPECT_EQ(errors, std::vector<int>{kPathFileAccessError}) << name;
        EXPECT_FALSE(files.isOpen());
    }
}

// A file that is interrupted once while it is read, and that grows as it is
// read: each of its next `readsLeft` reads gives a full buffer of 'A's,
// beyond what stat said.
class GrowingFile : public FileSystem {
public:
    ssize_t read(int fd, void* buffer, std::size_t size) override
    {
        // Fails once as a read cut short by a signal does; the flag lets the caller's retry
        // through.
        if (!interrupted) {
            interrupted = true;
            errno = EINTR;
            return -1;
        }
        // The real read still runs so that a true failure is passed on; the bytes it delivers do
        // not count.
        if (FileSystem::read(fd, buffer, size) < 0)
            return -1;
        if (readsLeft-- <= 0)
            return 0;
        std::memset(buffer, 'A', size);
        return static_cast<ssize_t>(size);
    }
    bool interrupted = false;
    int readsLeft = 3;
};

TEST_F(FileChannelTest, AFileThatGrowsWhileReadIsRefusedAfterAnInterruptedRead)
{
    writeFile("small", "12\r\n");
    // The limit equals the file's four bytes, so a file of exactly the limit is accepted.
    const RegularFile whole = readRegularFile(FileSystem::standard(), path("small").c_str(), 4);
    EXPECT_EQ(whole.failure, RegularFile::Failure::None);
    EXPECT_EQ(whole.contents, "12\r\n");

    GrowingFile growing;
    // Reckoned at 4096 bytes a read, three reads bring 12288 bytes, over the limit of 10000 though
    // the file holds 4. What was read until then is not handed out.
    const RegularFile grown = readRegularFile(growing, path("small").c_str(), 10000);
    EXPECT_TRUE(growing.interrupted);
    EXPECT_EQ(grown.failure, RegularFile::Failure::TooLarge);
    EXPECT_EQ(grown.contents, "");

    files.setFileSystem(growing);
    growing.interrupted = false;
    // One read more than the whole buffers that fit into the limit, so the total passes it
    // whatever the remainder.
    growing.readsLeft = FileChannel::kMaxInputBytes / 4096 + 1;
    EXPECT_FALSE(files.open(path("small"), 1, FileMode::Input));
    EXPECT_EQ(errors, std::vector<int>{kPathFileAccessError});
}

TEST_F(FileChannelTest, OutputReplacesTheFileOnlyWhenClosed)
{
    writeFile("save", "old");
    ASSERT_TRUE(files.open(path("save"), 1, FileMode::Output));
    files.writeLine(1, "new");
    EXPECT_EQ(readFile("save"), "old");
    EXPECT_TRUE(fs::exists(files.temporaryPath()));
    ASSERT_TRUE(files.close(1));
    EXPECT_EQ(readFile("save"), "new\r\n");
    // A single entry means that the close left no temporary file beside the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace xword::screen

namespace xword::screen {
namespace {

// A save replaces the old file with one of the old file's permissions, but
// always readable and writable by its owner; a first save gets the default
// ones.
TEST(FileChannelPermissions, ASaveKeepsTheOldFilesPermissionBits)
{
    const auto modeOf = [](const char* name) {
        struct stat status {};
        EXPECT_EQ(::stat(name, &status), 0) << name;
        return status.st_mode & 0777;
    };
    const auto save = [](const char* name) {
        ErrorTrap trap;
        FileChannel files(trap);
        ASSERT_TRUE(files.open(name, 1, FileMode::Output));
        ASSERT_TRUE(files.writeLine(1, "AB"));
        ASSERT_TRUE(files.close(1));
    };
    // Fixes the default at 0666 without 022, that is 0644, whatever mask the tests were started
    // with.
    const mode_t mask = ::umask(022);
    // `kept` is the old bits with 0600 added: 0444 becomes 0644. The mask is not applied to them,
    // or 0070 would end as 0650 and not 0670.
    const struct {
        mode_t old, kept;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0604, 0604}, {0000, 0600}, {0444, 0644}, {0200, 0600}, {0070, 0670}};
    for (const auto& c : cases) {
        std::ofstream("kept.sav") << "old\r\n";
        ASSERT_EQ(::chmod("kept.sav", c.old), 0);
        save("kept.sav");
        EXPECT_EQ(modeOf("kept.sav"), c.kept) << std::oct << c.old;
        std::ifstream kept("kept.sav", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "AB\r\n") << std::oct << c.old;
    }
    save("first.sav");
    EXPECT_EQ(modeOf("first.sav"), 0644u);
    ::umask(mask);
}

// A save that is a link to a file of another user (open to all, say) is
// replaced by a file with the default permissions, not that file's; a link
// to the user's own file hands its permissions on as the file would.
TEST(FileChannelPermissions, ASaveLinkedToAnotherUsersFileTakesTheDefaultPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file of another user needs root";
    // lstat looks at the link itself and the file type stays in the result, so S_IFREG proves that
    // a regular file has taken the link's place.
    const auto modeOf = [](const char* name) {
        struct stat status {};
        EXPECT_EQ(::lstat(name, &status), 0) << name;
        return status.st_mode & (S_IFMT | 0777);
    };
    const mode_t mask = ::umask(022);
    const struct {
        const char* named;
        uid_t owner;
        mode_t mode, saved;
    } cases[] = {
        {"another user's, open to all", 65534, 0666, S_IFREG | 0644},
        {"another user's, private", 65534, 0600, S_IFREG | 0644},
        {"the user's own", 0, 0640, S_IFREG | 0640},
    };
    for (const auto& c : cases) {
        std::ofstream("target.sav") << "old\r\n";
        ASSERT_EQ(::chown("target.sav", c.owner, c.owner), 0);
        ASSERT_EQ(::chmod("target.sav", c.mode), 0);
        // symlink fails if the name exists, so each round has to unlink it at its end.
        ASSERT_EQ(::symlink("target.sav", "linked.sav"), 0);
        ErrorTrap trap;
        FileChannel files(trap);
        ASSERT_TRUE(files.open("linked.sav", 1, FileMode::Output));
        ASSERT_TRUE(files.writeLine(1, "AB"));
        ASSERT_TRUE(files.close(1));
        EXPECT_EQ(modeOf("linked.sav"), c.saved) << c.named;
        EXPECT_EQ(modeOf("target.sav"), S_IFREG | c.mode) << c.named;
        std::ifstream target("target.sav", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "old\r\n") << c.named;
        ::unlink("linked.sav");
        ::unlink("target.sav");
    }
    ::umask(mask);
}

}  // namespace
}  // namespace xword::screen
