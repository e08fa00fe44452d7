#pragma once
// The game: the screens from start to exit, the main loop, the saved game
// and the lock states, composed from the subsystems that own the rest.
//
// Each subsystem keeps its own state next to its operations: the cursor and
// its words, the player's letters and the clue texts (puzzle/), the board's
// drawing (board/), the promotional screens (promo/), the lock states. The
// game says when one subsystem's operation is followed by another's, each
// such rule in one place: placeCursor, the cursor moves, the solution panel,
// the closing screens. It also gives its host, with every frame, its own
// account of what the frame shows: the screen, the cell, the clue boxes.

#include <string>
#include <string_view>
#include <vector>

#include "board/board_screen.hpp"
#include "board/clue_panel.hpp"
#include "board/letters.hpp"
#include "board/solution_panel.hpp"
#include "flow/lock_states.hpp"
#include "promo/advertising_panel.hpp"
#include "promo/closing_screens.hpp"
#include "promo/title_screen.hpp"
#include "puzzle/clue_texts.hpp"
#include "puzzle/cursor.hpp"
#include "puzzle/player_grid.hpp"
#include "screen/pc.hpp"
#include "screen/shown.hpp"

namespace xword::flow {

class Game final : private screen::ShownGame {
public:
    explicit Game(screen::Pc& pc);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The whole run, from the title screen to the end of the program, which
    // ends it by throwing screen::ProgramEnd.
    [[noreturn]] void run();

    // The steps of the run, in their order, for a run that starts part-way.

    // The title screen; returns for play, goes on to the closing screens on Esc.
    void titleScreen();
    // Clears the screen and draws the board, the panels and the first clues.
    void setUp();
    // From here on every failure is absorbed.
    void armErrorTrap();
    // Reads the saved game, if any, and lets the player continue it; true
    // when play continues a saved game, with the cursor on its cell.
    bool restoreSavedGame();
    // Puts the cursor on cell 1 with clue tracking on, unless play resumes.
    void startPlay(bool resumed);
    // Passes of the main loop until Esc.
    void mainLoop();
    // One pass: reads a key or a pointer press without waiting and handles
    // it; false for Esc.
    bool mainLoopPass();
    // Handles an upper-cased key string as a pass does; false for Esc.
    bool handleKey(std::string_view key);
    // A pointer press on a screen pixel, as a pass handles it: on a white
    // square it moves the cursor there as the arrow keys would; anywhere
    // else it does nothing.
    void pointerPress(screen::Pixel pixel);
    // Asks "Want To Save?", saves on Y and goes on to the closing screens;
    // after a save that failed, play goes on until the next Esc.
    [[noreturn]] void savePrompt();
    // The closing screens, the lock states put back on the way, and the end.
    [[noreturn]] void closingScreens();

    // The solution over the panel until a key, then the panel again.
    void solutionPanel();

    const puzzle::Cursor& cursor() const { return cursor_; }
    const puzzle::PlayerGrid& grid() const { return grid_; }
    const LockStates& lockStates() const { return lockStates_; }
    // What the frames show, as the host is told it.
    const screen::ShownGame& shown() const { return *this; }

private:
    screen::Scene scene() const override { return scene_; }
    screen::ShownCell currentCell() const override;
    screen::ShownClue acrossClue() const override;
    screen::ShownClue downClue() const override;
    std::vector<std::string> shownLines() const override;
    std::vector<std::string> solutionRows() const override;
    std::vector<std::string> keyHelpLines() const override;
    screen::Answer answer() const override { return answer_; }
    // The lines of the prompt box a scene shows over the panel; none for a
    // scene without one.
    static std::vector<std::string> promptLines(screen::Scene scene);
    screen::ShownClue shownClue(puzzle::Direction direction, board::ShownClueLine line) const;

    void placeCursor();
    void refreshCluePanel();
    void showAcrossClueLine();
    void showDownClueLine();
    void moveCursor(void (puzzle::Cursor::*move)());
    void moveCursorTo(int cell);
    void typedLetter(std::string_view key);
    void drawPlayerLetter(std::string_view letter);
    bool continuePrompt(int savedCell);
    bool saveGame();
    void placeCursorOnSavedCell(int savedCell);

    screen::Pc& pc_;
    screen::Display& display_;
    screen::Keyboard& keyboard_;

    puzzle::Cursor cursor_;
    puzzle::PlayerGrid grid_;
    puzzle::ClueTexts clueTexts_;

    board::BoardScreen boardScreen_{display_};
    board::Letters letters_{display_};
    board::CluePanel cluePanel_{display_, pc_.trap};
    board::SolutionPanel solution_{display_};

    promo::TitleScreen title_{pc_};
    promo::AdvertisingPanel advertising_{display_};
    promo::ClosingScreens closing_{display_};

    LockStates lockStates_{keyboard_};

    screen::Scene scene_ = screen::Scene::Title;
    screen::Answer answer_ = screen::Answer::None;
};

}  // namespace xword::flow
