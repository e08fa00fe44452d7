// Num Lock off and Caps Lock on for play, and each change undone at the end.

#include <gtest/gtest.h>

#include "puzzle/geometry.hpp"
#include "support/observed_game.hpp"
#include "support/pixels.hpp"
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
    {"other bits kept, all set", 0xFF, "CAPSLOCK", kOtherBits, kOtherBits | kNumLockBit},
};

TEST(LockStates, SetForPlayAndRestoredAtTheEnd)
{
    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE(c.name);
        // In a directory of its own, so that no save file answers a key.
        testing::TemporaryDirectory directory;
        testing::InDirectory inside(directory.path());
        // Space leaves the title screen (or repaints the empty cell 1), N
        // answers the save prompt and the last Space the closing screen.
        const std::string keysBeforeEsc = std::string("SPACE ") + c.duringPlay + " SPACE";
        testing::ObservedGame run(keysBeforeEsc + " ESC N SPACE");
        run.pc.keyboard.setStatusByte(c.before);
        ASSERT_EQ(run.run(), 0);
        const std::size_t esc = platform::parseKeyScript(keysBeforeEsc).keys.size() + 1;
        ASSERT_EQ(run.keysTaken(), esc + 2);
        // As Esc ends play, the player's lock keys already counted.
        EXPECT_EQ(run.statusBeforeKey(esc), c.play);
        EXPECT_EQ(run.pc.keyboard.statusByte(), c.after);
    }
}

TEST(LockStates, EscOnTheTitleScreenTouchesNeither)
{
    for (const std::uint8_t before : {std::uint8_t{kNumLockBit}, std::uint8_t{0}, std::uint8_t{0xFF}}) {
        SCOPED_TRACE(static_cast<int>(before));
        testing::TemporaryDirectory directory;
        testing::InDirectory inside(directory.path());
        // Esc on the title screen, Space on the closing screen.
        testing::ObservedGame run("ESC SPACE");
        run.pc.keyboard.setStatusByte(before);
        ASSERT_EQ(run.run(), 0);
        ASSERT_EQ(run.keysTaken(), 2u);
        EXPECT_EQ(run.statusBeforeKey(2), before);
        EXPECT_EQ(run.pc.keyboard.statusByte(), before);
    }
}

// The cell whose red double underline the screen shows on the grid, alone;
// 0 for none.
int underlinedCell(const testing::Picture& screen)
{
    const testing::PixelSet red = testing::gridPixelsOfColour(screen, screen::kRed);
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell) {
        const puzzle::BoardPoint anchor = puzzle::cursorAnchor(cell);
        const int row = testing::boardRow(anchor.y);
        testing::PixelSet underline;
        for (int dx = 0; dx < puzzle::kCursorLengthPx; ++dx) {
            underline.insert({anchor.x + dx, row});
            underline.insert({anchor.x + dx, row + 1});
        }
        if (red == underline)
            return cell;
    }
    return 0;
}

TEST(LockStates, TheKeypadMovesTheCursorDuringPlay)
{
    testing::TemporaryDirectory directory;
    testing::InDirectory inside(directory.path());
    // With Num Lock off for play, keypad 2, 6, 8 and 6 go down, right, up and
    // right: from cell 1 (row 0, column 2) to 10 (row 1), 11, 2 (row 0) and 3.
    testing::ObservedGame run("SPACE KP2 KP6 KP8 KP6 ESC N SPACE");
    run.pc.keyboard.setStatusByte(kNumLockBit);
    ASSERT_EQ(run.run(), 0);
    const int cellBeforeKey[] = {1, 10, 11, 2, 3};
    for (std::size_t n = 2; n <= 6; ++n)
        EXPECT_EQ(underlinedCell(run.screenBeforeKey(n)), cellBeforeKey[n - 2]) << "before key " << n;
    EXPECT_EQ(run.game.cursor().currentCell(), 3);
    EXPECT_TRUE(run.game.grid().contents(1).empty());
}

}  // namespace
}  // namespace xword
