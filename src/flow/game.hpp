#pragma once
// The game: all of its state and its parameterless operations.
//
// The game is one object that lives for the whole run. Its operations take no
// arguments and return nothing: they read and change the state below and
// draw through the emulated PC. Each operation is defined in the folder of its
// subsystem: flow/ (start to exit, main loop, saved game, lock states),
// puzzle/ (cursor placement, words, moves), board/ (board drawing, letters and
// cursor, clue panels, solution panel) and promo/ (title, advertising panel,
// closing screens).
//
// Integers are 16-bit signed as far as the game is concerned; cell indexes are
// 1 to 125, word indexes 1 to 29 with 0 for "none".

#include <array>
#include <cstdint>
#include <string>

#include "puzzle/grid.hpp"
#include "puzzle/words.hpp"
#include "screen/pc.hpp"

namespace xword::flow {

class Game {
public:
    explicit Game(screen::Pc& pc);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The whole run, from the title screen to the end of the program. Ends by
    // throwing screen::ProgramEnd from the closing screens.
    void run();

    // One pass of the main loop; false once Esc was read.
    bool mainLoopPass();
    // Handles one key string as the main loop does; false for Esc.
    bool handleKey(const std::string& key);

    // Game flow.
    void setUp();
    void armErrorTrap();
    void startPlay();
    void mainLoop();
    void typedLetter(const std::string& key);
    void restoreSavedGame();
    void continuePrompt();
    void savePrompt();
    void setLockStates();
    void restoreLockStates();

    // Puzzle model.
    void placeCursor();
    void findAcrossWord();
    void findDownWord();
    void numberAcrossClue();
    void numberDownClue();
    void fillClueTexts();
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();

    // Board display.
    void drawBoardScreen();
    void drawVerticalCaption();
    void fillGlyphTable();
    void drawLetter();
    void drawCursor();
    void eraseCursor();
    void eraseCell();
    void drawHelpPanel();
    void showAcrossClueLine();
    void showDownClueLine();
    void refreshCluePanel();
    void solutionPanel();

    // Promotional screens.
    void titleScreen();
    void advertisingPanel();
    void closingScreens();

    // --- State -------------------------------------------------------------

    screen::Pc& pc;
    screen::Display& display;
    screen::Keyboard& keyboard;
    screen::FileChannel& files;

    // Entry k (1..125) holds cell k: "" when empty, else one character.
    std::array<std::string, puzzle::kCellCount + 1> cellContents{};
    int currentCell = 1;
    int cursorX = 69;
    int cursorY = 35;
    int clueTrackingFlag = 0;

    int currentAcrossWord = 0;
    int currentDownWord = 0;
    int currentAcrossClueNumber = 0;
    int currentDownClueNumber = 0;
    std::array<std::string, puzzle::kWordCount + 1> acrossClueTexts{};
    std::array<std::string, puzzle::kWordCount + 1> downClueTexts{};

    int resumedFlag = 0;
    int savedCell = 0;
    int hadContentFlag = 0;
    int lastErrorCode = 0;
    int numLockChanged = 0;
    int capsLockChanged = 0;

    // Entry k (1..26) is the pen string of the letter with code 64 + k.
    std::array<std::string, 27> glyphTable{};
    std::string letterToDraw;
    // Read by the letter pen strings through a variable reference.
    std::int16_t letterColour = 0;
};

}  // namespace xword::flow
