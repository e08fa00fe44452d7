// Num Lock off and Caps Lock on for play, and each change undone at the end.

#include <gtest/gtest.h>

#include "puzzle/moves.hpp"
#include "support/observed_game.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace xword {
namespace {

using screen::kCapsLockBit;
using screen::kNumLockBit;

// Shift, Ctrl, Alt, Scroll Lock and Insert: every bit but the two locks.
constexpr std::uint8_t kOtherBits = 0xFF & ~(kNumLockBit | kCapsLockBit);

struct LockCase {
    const char* name;
    std::uint8_t before;
    const char* duringPlay;  // lock keys the player presses during play
    std::uint8_t play;       // the byte during play, after those keys
    std::uint8_t after;      // the byte after the restore
};

const LockCase kLockCases[] = {
    {"num on, caps off", kNumLockBit, "", kCapsLockBit, kNumLockBit},
    {"already as play wants", kCapsLockBit, "", kCapsLockBit, kCapsLockBit},
    {"num and caps on", kNumLockBit | kCapsLockBit, "", kCapsLockBit, kNumLockBit | kCapsLockBit},
    {"both off", 0, "", kCapsLockBit, 0},
    // The restore inverts what it changed: a lock the player switched back
    // during play ends the other way round.
    {"player switches num on", kNumLockBit, "NUMLOCK", kNumLockBit | kCapsLockBit, 0},
    {"player switches caps off", 0, "CAPSLOCK", 0, kCapsLockBit},
    {"player switches a lock the game left alone", kCapsLockBit, "NUMLOCK", kNumLockBit | kCapsLockBit,
     kNumLockBit | kCapsLockBit},
    {"other bits kept", kNumLockBit | kOtherBits, "", kCapsLockBit | kOtherBits, kNumLockBit | kOtherBits},
    {"other bits kept, all set", 0xFF, "CAPSLOCK", kOtherBits, 0xFF},
};

TEST(LockStates, SetForPlayAndRestoredAtTheEnd)
{
    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE(c.name);
        // In a directory of its own, so that no save file answers a key.
        testing::TemporaryDirectory directory;
        testing::InDirectory inside(directory.path());
        const std::string script = std::string("SPACE ") + c.duringPlay + " SPACE ESC N";
        testing::ObservedGame run(script);
        run.pc.keyboard.setStatusByte(c.before);
        ASSERT_EQ(run.run(), 0);
        const std::size_t keys = run.keysTaken();
        ASSERT_GE(keys, 3u);
        // As Esc ends play, the player's lock keys already counted.
        EXPECT_EQ(run.statusBeforeKey(keys - 1), c.play);
        EXPECT_EQ(run.pc.keyboard.statusByte(), c.after);
    }
}

TEST(LockStates, TheKeypadMovesTheCursorDuringPlay)
{
    testing::TemporaryDirectory directory;
    testing::InDirectory inside(directory.path());
    testing::ObservedGame run("SPACE KP2 KP6 KP8 KP6 ESC N");
    run.pc.keyboard.setStatusByte(kNumLockBit);
    ASSERT_EQ(run.run(), 0);
    const int down = puzzle::moveTarget(1, puzzle::Heading::Down);
    const int right = puzzle::moveTarget(down, puzzle::Heading::Right);
    const int up = puzzle::moveTarget(right, puzzle::Heading::Up);
    EXPECT_EQ(run.game.currentCell, puzzle::moveTarget(up, puzzle::Heading::Right));
    EXPECT_TRUE(run.game.cellContents[1].empty());
}

}  // namespace
}  // namespace xword
