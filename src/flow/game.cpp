// The start-to-exit order and the main loop.

#include "flow/game.hpp"

#include "screen/keyboard.hpp"

namespace xword::flow {

namespace {

const std::string kEsc(1, '\x1B');
const std::string kUpArrow = screen::extendedKey(screen::scan::kUp);
const std::string kDownArrow = screen::extendedKey(screen::scan::kDown);
const std::string kRightArrow = screen::extendedKey(screen::scan::kRight);
const std::string kLeftArrow = screen::extendedKey(screen::scan::kLeft);

}  // namespace

Game::Game(screen::Pc& pc_)
    : pc(pc_)
    , display(pc_.display)
    , keyboard(pc_.keyboard)
    , files(pc_.files)
{
}

void Game::run()
{
    titleScreen();
    setLockStates();
    setUp();

    armErrorTrap();
    restoreSavedGame();
    startPlay();
    mainLoop();
    savePrompt();
    closingScreens();
}

void Game::setUp()
{
    display.resetViewport();
    display.clearScreen();

    glyphTable.fill("");
    cellContents.fill("");
    acrossClueTexts.fill("");
    downClueTexts.fill("");

    fillClueTexts();
    fillGlyphTable();
    drawBoardScreen();
    drawVerticalCaption();
    advertisingPanel();

    currentCell = 1;
    cursorX = 69;
    cursorY = 35;
    drawHelpPanel();

    currentAcrossWord = 1;
    currentDownWord = 1;
    numberDownClue();
    showDownClueLine();
    numberAcrossClue();
    showAcrossClueLine();
}

// From here to the end every failure is absorbed: its number is kept for the
// saved-game reader and the game goes on with the next step.
void Game::armErrorTrap()
{
    pc.trap.arm([this](int number) { lastErrorCode = number; });
}

// Places and draws the cursor on cell 1 for a fresh grid, with clue tracking
// on, which replaces the set-up's clue lines by those of cell 1; a continued
// game has its cursor on the saved cell already.
void Game::startPlay()
{
    if (resumedFlag != 0)
        return;
    currentCell = 1;
    clueTrackingFlag = 1;
    placeCursor();
    drawCursor();
}

void Game::mainLoop()
{
    while (mainLoopPass()) {
    }
}

bool Game::mainLoopPass()
{
    return handleKey(screen::upperCase(keyboard.readKey()));
}

bool Game::handleKey(const std::string& key)
{
    if (key == "\\" || key == "/") {
        solutionPanel();
    } else if (key == kUpArrow) {
        eraseCursor();
        moveUp();
    } else if (key == kDownArrow) {
        eraseCursor();
        moveDown();
    } else if (key == kRightArrow) {
        eraseCursor();
        moveRight();
    } else if (key == kLeftArrow) {
        eraseCursor();
        moveLeft();
    } else if (key == kEsc) {
        return false;
    } else if (key == " ") {
        eraseCell();
        if (puzzle::isCell(currentCell))
            cellContents[static_cast<std::size_t>(currentCell)] = "";
        else
            pc.trap.fail(screen::kSubscriptOutOfRange);
    } else if (key >= "A" && key <= "Z") {
        typedLetter(key);
    }
    return true;
}

void Game::typedLetter(const std::string& key)
{
    if (!puzzle::isCell(currentCell)) {
        pc.trap.fail(screen::kSubscriptOutOfRange);
        return;
    }
    std::string& contents = cellContents[static_cast<std::size_t>(currentCell)];
    if (!contents.empty())
        eraseCell();
    contents = key;
    display.plotPoint({static_cast<double>(cursorX + 1), static_cast<double>(cursorY - 2)}, screen::kLightGrey);
    letterColour = screen::kBlue;
    letterToDraw = key;
    drawLetter();
}

}  // namespace xword::flow
