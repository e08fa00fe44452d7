// Saves that fail and saves cut short: the previous save survives whole, no
// temporary file is left behind, and a failed save is never passed off as done.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "screen/palette.hpp"
#include "support/board_game.hpp"
#include "support/faulty_file_system.hpp"
#include "support/observed_game.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace xword {
namespace {

namespace fs = std::filesystem;
using screen::kYellow;
using testing::FileStep;
using testing::saveFileBytes;

const std::string kOldSave = saveFileBytes({{1, 'A'}, {125, 'Z'}}, 37);
// Continue the old save, type Q into cell 38, quit, save, a key for whatever
// comes next, and (back on the board after a failed save) quit without saving.
constexpr const char* kSaveAgain = "SPACE C RIGHT Q ESC Y SPACE ESC N";
constexpr std::size_t kFirstEsc = 5;
constexpr std::size_t kKeyAfterY = 7;
constexpr std::size_t kSecondEsc = 8;
const std::string kNewSave = saveFileBytes({{1, 'A'}, {38, 'Q'}, {125, 'Z'}}, 38);

bool toldSaveFailed(const testing::Picture& screen)
{
    return screen.textAt(12, 54, 15, kYellow) == "  Save Failed  " &&
           screen.textAt(15, 54, 15, kYellow) == " Press Any Key ";
}

class SaveFaults : public ::testing::Test {
protected:
    fs::path saveFile() const { return directory.path() / testing::kSaveFile; }

    testing::TemporaryDirectory directory;
    testing::InDirectory inside{directory.path()};
};

TEST_F(SaveFaults, AFailedStepKeepsTheOldSaveAndTellsThePlayer)
{
    struct Case {
        const char* name;
        FileStep step;
        int error;
    };
    const Case cases[] = {
        {"create", FileStep::Create, EACCES}, {"write", FileStep::Write, ENOSPC},
        {"short write", FileStep::ShortWrite, ENOSPC}, {"flush", FileStep::Flush, EIO},
        {"close", FileStep::Close, EIO}, {"rename", FileStep::Rename, EXDEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeBytes(saveFile(), kOldSave);
        testing::FaultyFileSystem faulty(c.step, c.error);
        testing::ObservedGame run(kSaveAgain);
        run.pc.files.setFileSystem(faulty);
        ASSERT_EQ(run.run(), 0);
        EXPECT_GT(faulty.failures(), 0);
        EXPECT_EQ(testing::readBytes(saveFile()), kOldSave);
        EXPECT_EQ(testing::entriesOf(directory.path()), std::vector<std::string>{testing::kSaveFile});
        // The notice waited for the key after Y; the key after it gave back
        // the board as it was before Esc, where Esc N left.
        ASSERT_EQ(run.keysTaken(), kSecondEsc + 1);
        EXPECT_TRUE(toldSaveFailed(run.screenBeforeKey(kKeyAfterY)));
        EXPECT_TRUE(run.screenBeforeKey(kSecondEsc) == run.screenBeforeKey(kFirstEsc));
        EXPECT_EQ(run.game.grid().contents(38), "Q");
    }
}

TEST_F(SaveFaults, ASaveThatWorksSaysNothing)
{
    testing::writeBytes(saveFile(), kOldSave);
    testing::ObservedGame run(kSaveAgain);
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(testing::readBytes(saveFile()), kNewSave);
    EXPECT_EQ(testing::entriesOf(directory.path()), std::vector<std::string>{testing::kSaveFile});
    if (run.keysTaken() >= kKeyAfterY) {
        EXPECT_FALSE(toldSaveFailed(run.screenBeforeKey(kKeyAfterY)));
    }
}

TEST_F(SaveFaults, AFailedFirstSaveLeavesNoFile)
{
    testing::FaultyFileSystem faulty(FileStep::Flush, EIO);
    testing::ObservedGame run("SPACE A ESC Y SPACE ESC N");
    run.pc.files.setFileSystem(faulty);
    ASSERT_EQ(run.run(), 0);
    EXPECT_TRUE(testing::entriesOf(directory.path()).empty());
    ASSERT_EQ(run.keysTaken(), 7u);
    EXPECT_TRUE(toldSaveFailed(run.screenBeforeKey(5)));
}

TEST_F(SaveFaults, AnUnreadableSaveIsNoSavedGame)
{
    for (const FileStep step : {FileStep::OpenForReading, FileStep::Read}) {
        SCOPED_TRACE(step == FileStep::Read ? "read" : "open");
        testing::writeBytes(saveFile(), kOldSave);
        testing::FaultyFileSystem faulty(step, step == FileStep::Read ? EIO : EACCES);
        testing::ObservedGame run("SPACE B ESC N");
        run.pc.files.setFileSystem(faulty);
        ASSERT_EQ(run.run(), 0);
        // No prompt took the B: it went into cell 1, where play started.
        EXPECT_EQ(run.game.grid().contents(1), "B");
        EXPECT_EQ(run.game.grid().contents(125), "");
        EXPECT_EQ(run.game.cursor().currentCell(), 1);
        EXPECT_EQ(testing::readBytes(saveFile()), kOldSave);
    }
}

// Runs `body` in a child process and returns its exit code (-1 when killed).
template <typename Body>
int inChild(Body body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SaveFaults, AFileSizeLimitOfTheSystemFailsTheSaveCleanly)
{
    testing::writeBytes(saveFile(), kOldSave);
    const int result = inChild([] {
        // Writes past 100 bytes fail with EFBIG instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        testing::ObservedGame run(kSaveAgain);
        if (run.run() != 0 || run.keysTaken() < kKeyAfterY)
            return 3;
        return toldSaveFailed(run.screenBeforeKey(kKeyAfterY)) ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(testing::readBytes(saveFile()), kOldSave);
    EXPECT_EQ(testing::entriesOf(directory.path()), std::vector<std::string>{testing::kSaveFile});
}

// Saves the new grid and the old one in turn through the save prompt, for
// `rounds` rounds or for ever; says on `ready` when it starts.
void saveRounds(int ready, long rounds)
{
    // Every question is answered with Y.
    platform::HeadlessHost host;
    host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    host.onWait = [&host](screen::TimePoint, screen::Wake wake) {
        if (wake == screen::Wake::OnInput)
            host.push(testing::character('Y'));
    };
    screen::Pc pc(host);
    const char go = 1;
    if (ready >= 0 && write(ready, &go, 1) != 1)
        _exit(2);
    // The player's keys: a letter, a cell, the cell to save.
    const auto type = [](flow::Game& game, int cell, std::string_view letter) {
        for (const std::string& arrow : testing::arrowKeysBetween(game.cursor().currentCell(), cell))
            game.handleKey(arrow);
        if (!letter.empty())
            game.handleKey(letter);
    };
    for (long round = 0; rounds < 0 || round < rounds; ++round) {
        flow::Game game(pc);
        pc.display.selectGraphicsMode();
        game.armErrorTrap();
        type(game, 1, "A");
        type(game, 125, "Z");
        type(game, 37, "");
        if (round % 2 == 0)
            type(game, 38, "Q");
        try {
            game.savePrompt();
        } catch (const screen::ProgramEnd&) {
        }
    }
}

TEST_F(SaveFaults, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    constexpr int kKills = 300;
    // Kill moments spread over a few saves, however fast this machine's disk is.
    const auto start = std::chrono::steady_clock::now();
    saveRounds(-1, 4);
    const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() / 4;
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delayUs(0, std::max<long>(4000, 3 * static_cast<long>(saveUs)));
    testing::writeBytes(saveFile(), kOldSave);
    int sawOld = 0;
    int sawNew = 0;
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            saveRounds(pipeFds[1], -1);
            _exit(0);
        }
        close(pipeFds[1]);
        char go = 0;
        ASSERT_EQ(read(pipeFds[0], &go, 1), 1);
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string bytes = testing::readBytes(saveFile());
        ASSERT_TRUE(bytes == kOldSave || bytes == kNewSave) << "after kill " << kill << ": " << bytes.size() << " bytes";
        sawOld += bytes == kOldSave;
        sawNew += bytes == kNewSave;
        // A process killed mid-save cannot remove its temporary file.
        for (const std::string& name : testing::entriesOf(directory.path())) {
            if (name != testing::kSaveFile) {
                ++leftovers;
                fs::remove(directory.path() / name);
            }
        }
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    RecordProperty("temporary files left by kills", leftovers);
}

}  // namespace
}  // namespace xword
