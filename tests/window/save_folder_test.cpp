// The window game's save folder: a folder that cannot be used leaves a game
// that plays and says "Save Failed"; a folder deleted, made again or moved
// away during play is found by its path at the save; at start the temporary
// files of saves killed part-way are removed, and nothing else; only a
// regular file (or a link to one) counts as a save in a folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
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
    const SaveFolder folder = prepareSaveFolder({wanted});
    EXPECT_EQ(folder.error, ENOTDIR);
    EXPECT_NE(folder.problem.find(wanted.string() + ": " + std::strerror(ENOTDIR)), std::string::npos)
        << folder.problem;
    EXPECT_EQ(fs::current_path(), directory.path());
}

TEST(SaveFolder, AFolderThatCanBeMadeIsMadeAndTheGameStaysWhereItStarted)
{
    const testing::TemporaryDirectory directory;
    const testing::InDirectory inside(directory.path());
    const SaveFolder folder = prepareSaveFolder({"data/xword11"});
    EXPECT_EQ(folder.error, 0);
    EXPECT_EQ(folder.path, directory.path() / "data" / "xword11");
    EXPECT_TRUE(fs::is_directory(directory.path() / "data" / "xword11"));
    EXPECT_EQ(fs::current_path(), directory.path());
}

// With the current directory deleted, a relative folder has no place: said,
// not thrown.
TEST(SaveFolder, ARelativeFolderInADeletedCurrentDirectoryIsNamedWithItsCause)
{
    const testing::TemporaryDirectory directory;
    fs::create_directory(directory.path() / "gone");
    const testing::InDirectory inside(directory.path() / "gone");
    fs::remove(directory.path() / "gone");
    const SaveFolder here = findSaveFolder({"."});
    EXPECT_EQ(here.error, ENOENT);
    EXPECT_TRUE(here.path.empty());
    EXPECT_NE(here.problem.find("the current directory: " + std::string(std::strerror(ENOENT))), std::string::npos)
        << here.problem;
    EXPECT_EQ(prepareSaveFolder({"saves"}).error, ENOENT);
}

// With the folder unusable the game plays, and Y says "Save Failed".
TEST(SaveFolder, InAnUnusableFolderTheGamePlaysAndItsSavesFail)
{
    const testing::TemporaryDirectory directory;
    const testing::InDirectory inside(directory.path());
    testing::writeBytes("file", "not a folder\n");
    SaveFolderFileSystem unusable(directory.path() / "file" / "xword11");
    testing::ObservedGame run("SPACE A ESC Y SPACE ESC N");
    run.pc.files.setFileSystem(unusable);
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(run.game.grid().contents(1), "A");
    ASSERT_EQ(run.keysTaken(), 7u);
    EXPECT_EQ(run.screenBeforeKey(5).textAt(12, 54, 15, screen::kYellow), "  Save Failed  ");
    EXPECT_EQ(testing::entriesOf(directory.path()), std::vector<std::string>{"file"});
}

// The folder changed under the game after the title (A typed on cell 1,
// Esc, Y): the save goes into the folder at its path, made again when it is
// missing, and never into the folder moved away, which keeps only what it
// held.
TEST(SaveFolder, AFolderChangedDuringPlayIsFoundByItsPathAtTheSave)
{
    const struct {
        const char* named;
        bool moveAway;  // else deleted
        bool makeAgain;
    } cases[] = {
        {"deleted", false, false},
        {"deleted and made again", false, true},
        {"moved away", true, false},
        {"moved away and made again", true, true},
    };
    for (const auto& c : cases) {
        const testing::TemporaryDirectory directory;
        const fs::path saves = directory.path() / "saves";
        const fs::path moved = directory.path() / "moved";
        fs::create_directory(saves);
        testing::writeBytes(saves / "notes", "the player's\n");
        SaveFolderFileSystem files(saves);
        testing::ObservedGame run("SPACE A ESC Y SPACE SPACE");
        run.pc.files.setFileSystem(files);
        const auto observe = run.host.onKeyTaken;
        run.host.onKeyTaken = [&](std::size_t index) {
            observe(index);
            if (index != 1)
                return;
            if (c.moveAway)
                fs::rename(saves, moved);
            else
                fs::remove_all(saves);
            if (c.makeAgain)
                fs::create_directory(saves);
        };
        ASSERT_EQ(run.run(), 0) << c.named;
        ASSERT_TRUE(fs::exists(saves / testing::kSaveFile)) << c.named;
        EXPECT_EQ(testing::readBytes(saves / testing::kSaveFile), testing::saveFileBytes({{1, 'A'}}, 1)) << c.named;
        EXPECT_EQ(testing::entriesOf(saves), std::vector<std::string>{testing::kSaveFile}) << c.named;
        if (c.moveAway) {
            EXPECT_EQ(testing::entriesOf(moved), std::vector<std::string>{"notes"}) << c.named;
        }
    }
}

// Only a regular file, or a link to one, is a save already in a folder.
TEST(SaveFolder, OnlyARegularFileNamedAsTheSaveIsOne)
{
    const struct {
        const char* named;
        void (*make)(const fs::path& save, const fs::path& folder);
        bool holds;
    } cases[] = {
        {"none", [](const fs::path&, const fs::path&) {}, false},
        {"regular file", [](const fs::path& save, const fs::path&) { testing::writeBytes(save, "A\r\n 1 \r\n"); }, true},
        {"directory", [](const fs::path& save, const fs::path&) { fs::create_directory(save); }, false},
        {"link to a regular file",
         [](const fs::path& save, const fs::path& folder) {
             testing::writeBytes(folder / "real", "A\r\n 1 \r\n");
             fs::create_symlink(folder / "real", save);
         },
         true},
        {"link to a directory",
         [](const fs::path& save, const fs::path& folder) {
             fs::create_directory(folder / "real");
             fs::create_directory_symlink(folder / "real", save);
         },
         false},
        {"dangling link", [](const fs::path& save, const fs::path& folder) { fs::create_symlink(folder / "none", save); },
         false},
        {"fifo", [](const fs::path& save, const fs::path&) { ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); }, false},
    };
    for (const auto& c : cases) {
        const testing::TemporaryDirectory directory;
        c.make(directory.path() / testing::kSaveFile, directory.path());
        EXPECT_EQ(holdsSaveFile(directory.path()), c.holds) << c.named;
    }
}

}  // namespace
}  // namespace xword::platform
