// The window game's save folder: a folder that cannot be used leaves a game
// that plays and says "Save Failed"; at start the temporary files of saves
// killed part-way are removed, and nothing else.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/window/save_folder.hpp"
#include "screen/palette.hpp"
#include "support/observed_game.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace xword::platform {
namespace {

namespace fs = std::filesystem;

TEST(SaveFolder, TheNamesOfTemporarySaves)
{
    const struct {
        const char* name;
        pid_t writer;  // 0: not a temporary save
    } cases[] = {
        {"xword11.sav.tmp-4242-17", 4242},
        {"xword11.sav.tmp-1-0", 1},
        {"xword11.sav.tmp-4242-", 0},
        {"xword11.sav.tmp-4242", 0},
        {"xword11.sav.tmp--17", 0},
        {"xword11.sav.tmp-0-17", 0},
        {"xword11.sav.tmp-42a-17", 0},
        {"xword11.sav.tmp-42-17x", 0},
        {"xword11.sav.tmp-99999999999-1", 0},
        {"xword11.sav", 0},
        {"other.sav.tmp-4242-17", 0},
    };
    for (const auto& c : cases) {
        const std::optional<pid_t> writer = temporarySaveWriter(c.name);
        EXPECT_EQ(writer.value_or(0), c.writer) << c.name;
    }
}

// A process that has ended and been reaped.
pid_t deadProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(SaveFolder, TemporarySavesOfProcessesThatNoLongerRunAreRemoved)
{
    const testing::TemporaryDirectory directory;
    const std::string dead = std::to_string(deadProcess());
    const std::string self = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    const auto plant = [&](const std::string& name) { testing::writeBytes(directory.path() / name, "whole save\r\n"); };
    plant("xword11.sav");
    plant("xword11.sav.tmp-" + dead + "-1");
    plant("xword11.sav.tmp-" + self + "-2");
    plant("xword11.sav.tmp-" + parent + "-3");
    plant("xword11.sav.tmp-" + dead + "-x");
    plant("notes.tmp-" + dead + "-1");
    fs::create_directory(directory.path() / ("xword11.sav.tmp-" + dead + "-4"));

    removeStaleTemporarySaves(directory.path());
    std::vector<std::string> kept = {"notes.tmp-" + dead + "-1", "xword11.sav", "xword11.sav.tmp-" + dead + "-4",
                                     "xword11.sav.tmp-" + dead + "-x", "xword11.sav.tmp-" + parent + "-3"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(testing::entriesOf(directory.path()), kept);
}

TEST(SaveFolder, AFolderThatCannotBeMadeIsNamedWithItsCause)
{
    const testing::TemporaryDirectory directory;
    const testing::InDirectory inside(directory.path());
    testing::writeBytes("file", "not a folder\n");
    const fs::path wanted = directory.path() / "file" / "xword11";
    const SaveFolder folder = enterSaveFolder({wanted});
    EXPECT_EQ(folder.error, ENOTDIR);
    EXPECT_NE(folder.problem.find(wanted.string() + ": " + std::strerror(ENOTDIR)), std::string::npos)
        << folder.problem;
    EXPECT_EQ(fs::current_path(), directory.path());
}

TEST(SaveFolder, AFolderThatCanBeMadeIsEntered)
{
    const testing::TemporaryDirectory directory;
    const testing::InDirectory inside(directory.path());
    const fs::path wanted = directory.path() / "data" / "xword11";
    const SaveFolder folder = enterSaveFolder({wanted});
    EXPECT_EQ(folder.error, 0);
    EXPECT_EQ(fs::current_path(), wanted);
}

// With the folder unusable the game plays, and Y says "Save Failed".
TEST(SaveFolder, InAnUnusableFolderTheGamePlaysAndItsSavesFail)
{
    const testing::TemporaryDirectory directory;
    const testing::InDirectory inside(directory.path());
    RefusingFileSystem refusing(EROFS);
    testing::ObservedGame run("SPACE A ESC Y SPACE ESC N");
    run.pc.files.setFileSystem(refusing);
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(run.game.grid().contents(1), "A");
    ASSERT_EQ(run.keysTaken(), 7u);
    EXPECT_EQ(run.screenBeforeKey(5).textAt(12, 54, 15, screen::kYellow), "  Save Failed  ");
    EXPECT_TRUE(testing::entriesOf(directory.path()).empty());
}

}  // namespace
}  // namespace xword::platform
