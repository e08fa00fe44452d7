#pragma once
// A game set up for play, for tests of the board screen, the letters and the
// clue panels.
//
// SetUpGame runs what the game runs before its main loop (set-up, error trap
// armed, play starting on cell 1 with the clue tracking flag set), but
// neither the title screen nor the lock states nor the saved game: the
// picture and the state are exactly those of the first pass of the main loop
// on a fresh grid, whatever those other screens do. Tests then either hand
// key strings to Game::handleKey, as the main loop does after upper-casing
// them (press), or run the real main loop over host key presses until Esc
// (play). Neither goes through the title screen, which takes the first key
// of a whole run, nor the closing screens, which cover the board at its end.

#include <string>
#include <vector>

#include "screen/keyboard.hpp"
#include "support/game_harness.hpp"
#include "support/pixels.hpp"

namespace xword::testing {

// Key strings as the main loop compares them.
inline const std::string kUpKey = screen::extendedKey(screen::scan::kUp);
inline const std::string kDownKey = screen::extendedKey(screen::scan::kDown);
inline const std::string kLeftKey = screen::extendedKey(screen::scan::kLeft);
inline const std::string kRightKey = screen::extendedKey(screen::scan::kRight);

struct SetUpGame : GameHarness {
    SetUpGame()
    {
        pc.display.selectGraphicsMode();
        game.setUp();
        game.armErrorTrap();
        game.startPlay();
    }

    void press(const std::string& key) { game.handleKey(key); }

    // Runs the main loop over these key presses; it ends at Esc, or when the
    // keys run out (which reads as Esc).
    void play(const std::vector<screen::HostKey>& keys)
    {
        for (const screen::HostKey& key : keys)
            host.push(key);
        game.mainLoop();
    }

    // Moves the cursor to a cell as a move does: erase, change, place, draw.
    void goTo(int cell)
    {
        game.eraseCursor();
        game.currentCell = cell;
        game.placeCursor();
        game.drawCursor();
    }

    std::vector<std::uint8_t> screen() const { return screenOf(pc.display); }
};

}  // namespace xword::testing
