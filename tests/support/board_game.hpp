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
// (play), and goTo a cell with the arrow keys. Neither goes through the title screen, which takes the first key
// of a whole run, nor the closing screens, which cover the board at its end.

#include <string>
#include <vector>

#include "puzzle/moves.hpp"
#include "screen/key_strings.hpp"
#include "screen/keyboard.hpp"
#include "support/arrow_paths.hpp"
#include "support/game_harness.hpp"
#include "support/pixels.hpp"

namespace xword::testing {

// Key strings as the main loop compares them.
inline const std::string kUpKey{screen::kUpArrowKey};
inline const std::string kDownKey{screen::kDownArrowKey};
inline const std::string kLeftKey{screen::kLeftArrowKey};
inline const std::string kRightKey{screen::kRightArrowKey};

// The shortest run of arrow keys that takes the cursor from one cell to
// another.
inline std::vector<std::string> arrowKeysBetween(int from, int to)
{
    std::vector<std::string> keys;
    for (const puzzle::Heading heading : headingsBetween(from, to)) {
        switch (heading) {
        case puzzle::Heading::Up: keys.push_back(kUpKey); break;
        case puzzle::Heading::Down: keys.push_back(kDownKey); break;
        case puzzle::Heading::Left: keys.push_back(kLeftKey); break;
        case puzzle::Heading::Right: keys.push_back(kRightKey); break;
        }
    }
    return keys;
}

struct SetUpGame : GameHarness {
    // No title screen runs, so no title key goes before the test's keys.
    SetUpGame()
        : GameHarness({}, Start::AtTitle)
    {
        pc.display.selectGraphicsMode();
        game.setUp();
        game.armErrorTrap();
        game.startPlay(false);
    }

    void press(const std::string& key) { game.handleKey(key); }

    // Runs the main loop over these key presses; it ends at Esc, or when the
    // keys run out (which reads as Esc).
    void play(const std::vector<screen::HostInput>& keys)
    {
        for (const screen::HostInput& key : keys)
            host.push(key);
        game.mainLoop();
    }

    // Moves the cursor to a cell with the arrow keys, the shortest way.
    void goTo(int cell)
    {
        for (const std::string& arrow : arrowKeysBetween(game.cursor().currentCell(), cell))
            press(arrow);
    }

    std::vector<std::uint8_t> screen() const { return screenOf(pc.display); }
};

}  // namespace xword::testing
