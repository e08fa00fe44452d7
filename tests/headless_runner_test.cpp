#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flow/run.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/key_script.hpp"
#include "puzzle/geometry.hpp"
#include "screen/palette.hpp"
#include "support/png_reader.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace {

using xword::platform::StoredFrame;
using xword::testing::readPng;
using xword::testing::runProcess;
using xword::testing::TemporaryDirectory;

const std::string kRunner = XWORD_HEADLESS_BINARY;

std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the game shows when it runs in this process from the same script: the
// screen before each key and the last screen.
struct Screens {
    std::vector<StoredFrame> beforeKey;
    StoredFrame last;
};

Screens runInProcess(const std::string& script)
{
    const auto keys = xword::platform::parseKeyScript(script);
    xword::platform::HeadlessHost host(keys.keys);
    // The frame presented last while `n` keys were taken is the one shown before key n + 1.
    std::map<std::size_t, StoredFrame> lastWithKeysTaken;
    host.onPresent = [&](const xword::screen::Frame& frame) {
        lastWithKeysTaken[host.keysTaken()] =
            StoredFrame{frame.widthPx, frame.heightPx, {frame.pixels.begin(), frame.pixels.end()}};
    };
    xword::flow::runGame(host);

    Screens screens;
    StoredFrame shown;
    for (std::size_t key = 0; key < host.keysTaken(); ++key) {
        if (auto found = lastWithKeysTaken.find(key); found != lastWithKeysTaken.end())
            shown = found->second;
        screens.beforeKey.push_back(shown);
    }
    screens.last = host.lastFrame();
    return screens;
}

void expectPngShows(const std::filesystem::path& path, const StoredFrame& frame)
{
    const auto image = readPng(path);
    ASSERT_TRUE(image) << path << " is missing or not a PNG";
    ASSERT_EQ(image->widthPx, frame.widthPx) << path;
    ASSERT_EQ(image->heightPx, frame.heightPx) << path;
    int mismatches = 0;
    for (int y = 0; y < frame.heightPx; ++y) {
        for (int x = 0; x < frame.widthPx; ++x) {
            const std::uint32_t expected = xword::screen::kPalette[frame.at(x, y) & 0x0F];
            if (image->at(x, y) != expected && ++mismatches == 1)
                ADD_FAILURE() << path << ": pixel (" << x << ", " << y << ") is " << std::hex << image->at(x, y)
                              << ", the game showed " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << path;
}

TEST(HeadlessRunner, WritesTheScreensAndTheExitCode)
{
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / "work");

    // --out is relative to where the runner starts, not to --dir.
    // Esc on the title screen, Enter on the closing screen: the last screen
    // is the text mode's.
    const auto result =
        runProcess(kRunner, {"--dir", "work", "--out", "out/run", "--keys", "ESC ENTER"}, directory.path());
    EXPECT_EQ(result.exitCode, 0) << result.standardError;

    const auto out = directory.path() / "out" / "run";
    EXPECT_EQ(readText(out / "exit-code"), "0\n");
    const Screens screens = runInProcess("ESC ENTER");
    ASSERT_EQ(screens.beforeKey.size(), 2u);
    expectPngShows(out / "0001.png", screens.beforeKey[0]);
    expectPngShows(out / "0002.png", screens.beforeKey[1]);
    EXPECT_EQ(screens.last.heightPx, 400);
    expectPngShows(out / "final.png", screens.last);
    EXPECT_FALSE(std::filesystem::exists(out / "0003.png"));
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "work" / "out"));
}

// A click on cell 63 shows what the arrow keys to it show: the PNG before
// the Esc that follows is the same file.
TEST(HeadlessRunner, ClicksOnTheScreenAsTheArrowsMove)
{
    TemporaryDirectory directory;
    const std::vector<std::string> arrows = xword::testing::arrowsFromTo(1, 63);
    const xword::puzzle::Square square = xword::puzzle::squareOf(63);
    const std::string click = "CLICK:" + std::to_string(23 + 24 * square.column) + "," +
                              std::to_string(xword::puzzle::boardRowPx(27 + 24 * square.row));
    const auto byArrows = runProcess(
        kRunner, {"--dir", ".", "--out", "arrows", "--keys", "ENTER " + xword::testing::joined(arrows) + " ESC n"},
        directory.path());
    const auto byClick = runProcess(kRunner, {"--dir", ".", "--out", "click", "--keys", "ENTER " + click + " ESC n"},
                                    directory.path());
    ASSERT_EQ(byArrows.exitCode, 0) << byArrows.standardError;
    ASSERT_EQ(byClick.exitCode, 0) << byClick.standardError;
    char arrowsBeforeEsc[16];
    std::snprintf(arrowsBeforeEsc, sizeof arrowsBeforeEsc, "%04zu.png", arrows.size() + 2);
    const std::string expected = readText(directory.path() / "arrows" / arrowsBeforeEsc);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(expected == readText(directory.path() / "click" / "0003.png"));
    // Before the click, the cursor was still on cell 1.
    EXPECT_FALSE(expected == readText(directory.path() / "click" / "0002.png"));
}

TEST(HeadlessRunner, TakesItsKeysFromAScriptFile)
{
    TemporaryDirectory directory;
    std::ofstream(directory.path() / "keys.txt") << "# leave at once\nESC\n";
    const auto result = runProcess(kRunner, {"--script", "keys.txt", "--out", "out", "--status-byte", "0x20"},
                                   directory.path());
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(readPng(directory.path() / "out" / "0001.png"));
    EXPECT_EQ(readText(directory.path() / "out" / "exit-code"), "0\n");
}

TEST(HeadlessRunner, StartsFromTheStatusByteItIsGivenAndWritesTheOneLeft)
{
    struct Case {
        std::vector<std::string> options;
        const char* keys;
        const char* left;  // OUT/status-byte
    };
    // Play switches Num Lock off and Caps Lock on, and at its end switches
    // back what it switched; the screens are the same whatever the byte.
    const Case cases[] = {
        {{}, "ENTER ESC N ENTER", "0x00\n"},
        {{"--status-byte", "0x60"}, "ENTER ESC N ENTER", "0x60\n"},
        // Num Lock switched on by the player during play: switched back at
        // the end only where play had switched it off.
        {{"--status-byte", "0"}, "ENTER NUMLOCK ESC N ENTER", "0x20\n"},
        {{"--status-byte", "0x20"}, "ENTER NUMLOCK ESC N ENTER", "0x00\n"},
        // Esc on the title screen: no play, the byte as it was given.
        {{"--status-byte", "159"}, "ESC ENTER", "0x9F\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TemporaryDirectory directory;
        std::vector<std::string> arguments = c.options;
        for (const char* argument : {"--out", "out", "--keys", c.keys})
            arguments.emplace_back(argument);
        const auto result = runProcess(kRunner, arguments, directory.path());
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_EQ(readText(directory.path() / "out" / "status-byte"), c.left);
    }
}

// --failing-saves fails the save as a save file that is a directory does:
// the same screens, no file left; a save already there stays as it was.
TEST(HeadlessRunner, FailingSavesShowWhatAnyFailedSaveShows)
{
    TemporaryDirectory directory;
    const std::string keys = "ENTER A RIGHT B ESC Y ENTER ENTER";
    std::filesystem::create_directories(directory.path() / "blocked" / "xword11.sav" / "in");
    std::filesystem::create_directory(directory.path() / "failing");
    const auto blocked = runProcess(kRunner, {"--dir", "blocked", "--out", "blocked-out", "--keys", keys},
                                    directory.path());
    const auto failing = runProcess(kRunner, {"--dir", "failing", "--out", "failing-out", "--failing-saves",
                                              "--keys", keys}, directory.path());
    ASSERT_EQ(blocked.exitCode, 0) << blocked.standardError;
    ASSERT_EQ(failing.exitCode, 0) << failing.standardError;
    for (const char* name : {"0006.png", "0007.png", "0008.png", "final.png"}) {
        const std::string expected = readText(directory.path() / "blocked-out" / name);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_TRUE(expected == readText(directory.path() / "failing-out" / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path() / "failing"));

    const std::string saved = xword::testing::saveFileBytes({{1, 'Q'}}, 2);
    std::ofstream(directory.path() / "failing" / xword::testing::kSaveFile, std::ios::binary) << saved;
    const auto again = runProcess(
        kRunner, {"--dir", "failing", "--failing-saves", "--keys", "ENTER C b ESC Y ENTER ENTER"}, directory.path());
    ASSERT_EQ(again.exitCode, 0) << again.standardError;
    EXPECT_EQ(xword::testing::readBytes(directory.path() / "failing" / xword::testing::kSaveFile), saved);
    EXPECT_EQ(xword::testing::entriesOf(directory.path() / "failing"),
              std::vector<std::string>{xword::testing::kSaveFile});
}

TEST(HeadlessRunner, SaysWhichSnapshotCouldNotBeWritten)
{
    TemporaryDirectory directory;
    // A directory where the first snapshot should go cannot be replaced by it.
    std::filesystem::create_directories(directory.path() / "out" / "0001.png");
    const auto result = runProcess(kRunner, {"--out", "out", "--keys", "ESC"}, directory.path());
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.standardError.find("0001.png"), std::string::npos) << result.standardError;
}

TEST(HeadlessRunner, RejectsBadArguments)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* named;  // what the complaint names
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"ESC"}, "ESC"},
        {{"--keys"}, "--keys"},
        {{"--keys", "ESC FOO"}, "FOO"},
        {{"--status-byte", "256"}, "256"},
        {{"--status-byte", "0xZZ"}, "0xZZ"},
        {{"--status-byte", "-1"}, "-1"},
        {{"--status-byte", ""}, "--status-byte"},
        {{"--script", "no-such-script"}, "no-such-script"},
        {{"--dir", "no-such-directory", "--keys", "ESC"}, "no-such-directory"},
        {{"--out", ""}, "--out needs a folder"},
        // A script is a regular file of a bounded size: a directory, an
        // endless device and a FIFO nobody writes to are refused at once.
        {{"--script", "."}, "not a regular file"},
        {{"--script", "/dev/zero"}, "not a regular file"},
        {{"--script", (std::filesystem::current_path() / "fifo").string()}, "not a regular file"},
        {{"--script", (std::filesystem::current_path() / "huge").string()}, "larger than 1 MiB"},
        // Bytes that are not printable are shown escaped.
        {{"--keys", "ESC \x01\xFF"}, "'\\x01\\xFF'"},
    };
    TemporaryDirectory directory;
    // In the test's own directory: a FIFO with no writer and a script too big.
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    std::ofstream("huge") << std::string((1 << 20) + 1, ' ');
    for (const Case& example : cases) {
        const auto result = runProcess(kRunner, example.arguments, directory.path());
        EXPECT_EQ(result.exitCode, 2) << example.named;
        EXPECT_NE(result.standardError.find(example.named), std::string::npos) << result.standardError;
        EXPECT_NE(result.standardError.find("usage: xword11-headless"), std::string::npos) << result.standardError;
        EXPECT_EQ(result.standardError.find('\x01'), std::string::npos) << "a raw byte on standard error";
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << "a rejected run leaves nothing behind";
}

}  // namespace

namespace {

// Started in a directory that has been deleted, the runner cannot place a
// relative output folder: it says so and ends with 1, and with an absolute
// one it runs.
TEST(HeadlessRunner, ARelativeOutputFolderInADeletedDirectoryIsSaidNotThrown)
{
    TemporaryDirectory directory;
    const std::filesystem::path gone = directory.path() / "gone";
    const auto runInDeleted = [&](const std::string& out) {
        std::filesystem::create_directory(gone);
        return runProcess("/bin/sh", {"-c", "cd \"$1\" && rmdir \"$1\" && exec \"$2\" --out \"$3\" --keys ESC", "sh",
                                      gone.string(), kRunner, out});
    };
    const auto relative = runInDeleted("shots");
    EXPECT_EQ(relative.exitCode, 1) << relative.standardError;
    EXPECT_NE(relative.standardError.find("xword11-headless: cannot place the output folder shots: the current "
                                          "directory cannot be found"),
              std::string::npos)
        << relative.standardError;
    const auto absolute = runInDeleted((directory.path() / "shots").string());
    EXPECT_EQ(absolute.exitCode, 0) << absolute.standardError;
    EXPECT_EQ(readText(directory.path() / "shots" / "exit-code"), "0\n");
}

}  // namespace
