// The main loop: keys in, cells and cursor changed.

#include <gtest/gtest.h>

#include "flow/run.hpp"
#include "support/screen_match.hpp"
#include "support/game_harness.hpp"
#include "support/pixels.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace xword::flow {
namespace {

using screen::HostInputCode;
using testing::character;
using testing::GameHarness;
using testing::key;

using testing::screenOf;

// The board as it stood when the game read the script's last key.
const screen::Display& boardAtLastKey(const GameHarness& harness)
{
    return harness.screenAtKey.back();
}

TEST(MainLoop, EscLeavesWithExitCodeZero)
{
    GameHarness harness({key(HostInputCode::Escape)});
    EXPECT_EQ(harness.run(), 0);
    EXPECT_EQ(harness.game.cursor().currentCell(), 1);
}

TEST(MainLoop, LettersAreStoredUpperCaseAndNeverMoveTheCursor)
{
    GameHarness harness({character('a'), key(HostInputCode::Right), character('Q'), character('z'),
                         key(HostInputCode::Escape)});
    harness.run();
    EXPECT_EQ(harness.game.grid().contents(1), "A");
    EXPECT_EQ(harness.game.grid().contents(2), "Z");
    EXPECT_EQ(harness.game.cursor().currentCell(), 2);
    // The letter is blue and stands above the cursor line of its cell.
    const auto blue = testing::gridPixelsOfColour(boardAtLastKey(harness), screen::kBlue);
    ASSERT_FALSE(blue.empty());
    const screen::Pixel anchor = boardAtLastKey(harness).toPixel({70, 33});
    for (auto [x, y] : blue) {
        EXPECT_GE(x, anchor.x - 1);
        EXPECT_LE(y, anchor.y);
    }
}

TEST(MainLoop, IgnoredKeysChangeNothing)
{
    GameHarness plain({key(HostInputCode::Escape)});
    plain.run();
    GameHarness ignored({character('5'), character('.'), character('-'), key(HostInputCode::Enter),
                         key(HostInputCode::Backspace), key(HostInputCode::Tab), key(HostInputCode::F1),
                         key(HostInputCode::F12), key(HostInputCode::Home), key(HostInputCode::End),
                         key(HostInputCode::PageUp), key(HostInputCode::PageDown), key(HostInputCode::Insert),
                         key(HostInputCode::Delete), key(HostInputCode::Keypad5), key(HostInputCode::Escape)});
    ignored.run();
    EXPECT_TRUE(testing::sameScreen(screenOf(boardAtLastKey(ignored)), screenOf(boardAtLastKey(plain))));
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell)
        EXPECT_EQ(ignored.game.grid().contents(cell), "") << cell;
    EXPECT_EQ(ignored.game.cursor().currentCell(), 1);
}

struct ArrowCase {
    HostInputCode arrow;
    int from;
    int to;
};

TEST(MainLoop, ArrowKeysMoveTheCursor)
{
    const ArrowCase cases[] = {
        {HostInputCode::Right, 1, 2}, {HostInputCode::Left, 1, 8}, {HostInputCode::Up, 1, 118}, {HostInputCode::Down, 1, 10},
    };
    for (const ArrowCase& c : cases) {
        GameHarness harness({key(c.arrow), key(HostInputCode::Escape)});
        harness.run();
        EXPECT_EQ(harness.game.cursor().currentCell(), c.to);
        // Exactly one cursor on the screen: 2 lines of 13 red pixels under the new cell.
        const auto red = testing::gridPixelsOfColour(boardAtLastKey(harness), screen::kRed);
        EXPECT_EQ(red.size(), 26u);
        const screen::Pixel start = boardAtLastKey(harness).toPixel({static_cast<double>(harness.game.cursor().anchor().x),
                                                                static_cast<double>(harness.game.cursor().anchor().y)});
        EXPECT_TRUE(red.count({start.x, start.y}) && red.count({start.x + 12, start.y + 1}));
    }
}

TEST(MainLoop, SpaceEmptiesTheCellAndKeepsTheCursor)
{
    GameHarness harness({character('a'), character(' '), key(HostInputCode::Escape)});
    harness.run();
    EXPECT_EQ(harness.game.grid().contents(1), "");
    EXPECT_TRUE(testing::gridPixelsOfColour(boardAtLastKey(harness), screen::kBlue).empty());
    EXPECT_EQ(testing::gridPixelsOfColour(boardAtLastKey(harness), screen::kRed).size(), 26u);
}

TEST(MainLoop, APassWithoutAKeyChangesNothing)
{
    GameHarness harness;
    harness.host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    harness.game.titleScreen();
    harness.game.setUp();
    const auto before = screenOf(harness.pc.display);
    const int cell = harness.game.cursor().currentCell();
    EXPECT_TRUE(harness.game.mainLoopPass());
    EXPECT_TRUE(testing::sameScreen(screenOf(harness.pc.display), before));
    EXPECT_EQ(harness.game.cursor().currentCell(), cell);
}

TEST(MainLoop, APassFindingNoKeyAfterOneThatFoundNoneWaitsForTheNextKey)
{
    GameHarness harness;
    harness.host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    harness.game.titleScreen();
    harness.game.setUp();
    std::vector<std::pair<screen::TimePoint, screen::Wake>> waits;
    harness.host.onWait = [&](screen::TimePoint deadline, screen::Wake wake) {
        waits.emplace_back(deadline, wake);
        harness.host.push(character('q'));
    };
    const std::pair untilAKey(screen::TimePoint::max(), screen::Wake::OnInput);
    const auto letterShown = [&harness] {
        return !testing::gridPixelsOfColour(harness.pc.display, screen::kBlue).empty();
    };

    // The board was just drawn: the first read finds nothing and returns.
    EXPECT_TRUE(harness.game.mainLoopPass());
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(letterShown());
    // Nothing happened since: the next read waits for a key, and the Q
    // typed then is on the board.
    EXPECT_TRUE(harness.game.mainLoopPass());
    EXPECT_EQ(waits, (std::vector{untilAKey}));
    EXPECT_TRUE(letterShown());
    // The letter was drawn since: the read after it returns at once, the
    // one after that waits again.
    EXPECT_TRUE(harness.game.mainLoopPass());
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_TRUE(harness.game.mainLoopPass());
    EXPECT_EQ(waits, (std::vector{untilAKey, untilAKey}));
}

// The screens the player saw as each key was taken, in a whole run through
// the game's entry point from the given keyboard status byte.
std::vector<platform::StoredFrame> screensOfRun(std::vector<screen::HostInput> keys, std::uint8_t statusByte)
{
    platform::HeadlessHost host(std::move(keys));
    std::vector<platform::StoredFrame> screens;
    host.onKeyTaken = [&](std::size_t) { screens.push_back(host.lastFrame()); };
    runGame(host, {.initialStatusByte = statusByte});
    return screens;
}

TEST(MainLoop, KeypadMovesWithNumLockOffForPlay)
{
    const std::uint8_t startingBytes[] = {0, screen::kNumLockBit, screen::kNumLockBit | screen::kCapsLockBit};
    for (const std::uint8_t statusByte : startingBytes) {
        SCOPED_TRACE(static_cast<int>(statusByte));
        // The title's key, two moves, and Esc, where the board is shown.
        const auto keypad = screensOfRun(
            {key(HostInputCode::Enter), key(HostInputCode::Keypad6), key(HostInputCode::Keypad2), key(HostInputCode::Escape)},
            statusByte);
        const auto arrows = screensOfRun(
            {key(HostInputCode::Enter), key(HostInputCode::Right), key(HostInputCode::Down), key(HostInputCode::Escape)},
            statusByte);
        ASSERT_EQ(keypad.size(), 4u);
        ASSERT_EQ(arrows.size(), 4u);
        ASSERT_NE(arrows[3].pixels, arrows[1].pixels) << "the arrows moved the cursor";
        EXPECT_TRUE(testing::sameScreen(keypad[3].pixels, arrows[3].pixels)) << "the keypad moved it as the arrows did";
    }
}

TEST(MainLoop, ClosingTheWindowDuringPlayActsAsEsc)
{
    GameHarness harness({character('b')});
    EXPECT_EQ(harness.run(), 0);
    EXPECT_EQ(harness.game.grid().contents(1), "B");
}

TEST(MainLoop, ClosingTheWindowWithKeysTypedAheadEndsPlayAtTheNextRead)
{
    // Right arrows typed far ahead; the window is closed as the first is taken.
    GameHarness harness(std::vector<screen::HostInput>(5000, key(HostInputCode::Right)));
    harness.host.onKeyTaken = [&harness](std::size_t index) {
        if (index == 1)
            harness.host.requestQuit();
    };
    EXPECT_EQ(harness.run(), 0);
    // The title's key and one arrow: play read Esc next, the save prompt ended the program.
    EXPECT_EQ(harness.host.keysTaken(), 2u);
    EXPECT_EQ(harness.game.cursor().currentCell(), 2);
}

}  // namespace
}  // namespace xword::flow
