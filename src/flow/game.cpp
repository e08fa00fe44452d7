// The start-to-exit order, the main loop and the rules that join the
// subsystems' operations.

#include "flow/game.hpp"

#include "screen/key_strings.hpp"

namespace xword::flow {

Game::Game(screen::Pc& pc)
    : pc_(pc)
    , display_(pc.display)
    , keyboard_(pc.keyboard)
{
    // A quit request at a blocking wait ends the program at once, with the
    // lock states put back and nothing written.
    keyboard_.setQuitHandler([this] { lockStates_.restoreLockStates(); });
    pc_.setShownGame(this);
}

Game::~Game()
{
    pc_.setShownGame(nullptr);
}

void Game::run()
{
    titleScreen();
    lockStates_.setLockStates();
    setUp();
    armErrorTrap();
    startPlay(restoreSavedGame());
    mainLoop();
    savePrompt();
}

void Game::titleScreen()
{
    scene_ = screen::Scene::Title;
    if (title_.titleScreen() == promo::TitleExit::Quit)
        closingScreens();
}

void Game::setUp()
{
    scene_ = screen::Scene::Board;
    display_.resetViewport();
    display_.clearScreen();

    letters_.clearGlyphTable();
    grid_.clear();
    clueTexts_.clear();

    clueTexts_.fillClueTexts();
    letters_.fillGlyphTable();
    boardScreen_.drawBoardScreen();
    boardScreen_.drawVerticalCaption();
    advertising_.advertisingPanel();

    cursor_.startOnFirstCell();
    cluePanel_.drawHelpPanel();

    cursor_.startOnFirstWords();
    cursor_.numberDownClue();
    showDownClueLine();
    cursor_.numberAcrossClue();
    showAcrossClueLine();
}

void Game::armErrorTrap()
{
    // A failed step has no further effect and the game goes on with the next.
    pc_.trap.arm([](int) {});
}

// A fresh grid starts on cell 1 with clue tracking on, which replaces the
// set-up's clue lines by those of cell 1; a continued game has its cursor on
// the saved cell already.
void Game::startPlay(bool resumed)
{
    if (resumed)
        return;
    cursor_.setCurrentCell(1);
    cursor_.setClueTracking(true);
    placeCursor();
    letters_.drawCursor(cursor_.anchor());
}

void Game::mainLoop()
{
    while (mainLoopPass()) {
    }
}

bool Game::mainLoopPass()
{
    const screen::Input input = keyboard_.readInput();
    if (input.press) {
        pointerPress(*input.press);
        return true;
    }
    return handleKey(screen::upperCase(input.key));
}

void Game::pointerPress(screen::Pixel pixel)
{
    const int cell = puzzle::cellAtScreenPixel(pixel.x, pixel.y);
    if (puzzle::isCell(cell))
        moveCursorTo(cell);
}

bool Game::handleKey(std::string_view key)
{
    if (key == "\\" || key == "/") {
        solutionPanel();
    } else if (key == screen::kUpArrowKey) {
        moveCursor(&puzzle::Cursor::moveUp);
    } else if (key == screen::kDownArrowKey) {
        moveCursor(&puzzle::Cursor::moveDown);
    } else if (key == screen::kRightArrowKey) {
        moveCursor(&puzzle::Cursor::moveRight);
    } else if (key == screen::kLeftArrowKey) {
        moveCursor(&puzzle::Cursor::moveLeft);
    } else if (key == screen::kEscKey) {
        return false;
    } else if (key == " ") {
        letters_.eraseCell(cursor_.anchor());
        if (!grid_.setContents(cursor_.currentCell(), ""))
            pc_.trap.fail(screen::kSubscriptOutOfRange);
    } else if (key >= "A" && key <= "Z") {
        typedLetter(key);
    }
    return true;
}

void Game::typedLetter(std::string_view key)
{
    const int cell = cursor_.currentCell();
    if (!puzzle::isCell(cell)) {
        pc_.trap.fail(screen::kSubscriptOutOfRange);
        return;
    }
    if (!grid_.contents(cell).empty())
        letters_.eraseCell(cursor_.anchor());
    grid_.setContents(cell, std::string(key));
    drawPlayerLetter(key);
}

// Draws a letter of the player's, blue, in the current cell: the pen is
// placed invisibly on the letter anchor first.
void Game::drawPlayerLetter(std::string_view letter)
{
    display_.plotPoint(puzzle::letterAnchor(cursor_.anchor()).logical(), screen::kLightGrey);
    letters_.drawLetter(letter, screen::kBlue);
}

// Every change of the current cell is bracketed: the cursor erased on the
// old cell, the move, the cursor placed and drawn on the new one.
void Game::moveCursor(void (puzzle::Cursor::*move)())
{
    letters_.eraseCursor(cursor_.anchor());
    (cursor_.*move)();
    placeCursor();
    letters_.drawCursor(cursor_.anchor());
}

// The same bracket around a jump to a cell.
void Game::moveCursorTo(int cell)
{
    letters_.eraseCursor(cursor_.anchor());
    cursor_.setCurrentCell(cell);
    placeCursor();
    letters_.drawCursor(cursor_.anchor());
}

// Places the cursor on the current cell; with clue tracking on, the clue
// panel follows it.
void Game::placeCursor()
{
    cursor_.placeCursor();
    if (cursor_.clueTracking())
        refreshCluePanel();
}

// Shows the clues of the current words; leaves the foreground at 15.
void Game::refreshCluePanel()
{
    cursor_.numberAcrossClue();
    showAcrossClueLine();
    cursor_.numberDownClue();
    showDownClueLine();
}

void Game::showAcrossClueLine()
{
    const int word = cursor_.currentAcrossWord();
    cluePanel_.showAcrossClueLine(word, cursor_.currentAcrossClueNumber(),
                                  clueTexts_.text(puzzle::Direction::Across, word));
}

void Game::showDownClueLine()
{
    const int word = cursor_.currentDownWord();
    cluePanel_.showDownClueLine(word, cursor_.currentDownClueNumber(), clueTexts_.text(puzzle::Direction::Down, word));
}

void Game::solutionPanel()
{
    scene_ = screen::Scene::Solution;
    solution_.showSolution();
    keyboard_.waitKey();
    scene_ = screen::Scene::Board;
    solution_.wipeSolution();
    advertising_.advertisingPanel();
    display_.setColour(screen::kYellow);
}

void Game::closingScreens()
{
    scene_ = screen::Scene::Closing;
    closing_.showAdvertisingSpots();
    keyboard_.waitKey();
    lockStates_.restoreLockStates();
    scene_ = screen::Scene::Credits;
    closing_.showCredits();
    pc_.endProgram();
}

screen::ShownCell Game::currentCell() const
{
    const int cell = cursor_.currentCell();
    const puzzle::Square square = puzzle::squareOf(cell);
    if (square.row < 0)
        return {};
    return {.cell = cell, .row = square.row + 1, .column = square.column + 1};
}

std::vector<std::string> Game::shownLines() const
{
    using enum screen::Scene;
    switch (scene_) {
    case Title: return promo::TitleScreen::shownLines();
    case Board: return promo::AdvertisingPanel::shownLines();
    case Solution: return board::SolutionPanel::shownLines();
    case ContinuePrompt:
    case SavePrompt:
    case SaveFailed: return promptLines(scene_);
    case Closing: return promo::ClosingScreens::advertisingSpotsLines();
    case Credits: return promo::ClosingScreens::creditsLines();
    }
    return {};
}

std::vector<std::string> Game::keyHelpLines() const
{
    using enum screen::Scene;
    if (scene_ == Title || scene_ == Closing || scene_ == Credits)
        return {};
    return board::CluePanel::keyHelpLines();
}

std::vector<std::string> Game::solutionRows() const
{
    if (scene_ != screen::Scene::Solution)
        return {};
    return board::SolutionPanel::solutionRows();
}

screen::ShownClue Game::acrossClue() const
{
    return shownClue(puzzle::Direction::Across, cluePanel_.acrossLine());
}

screen::ShownClue Game::downClue() const
{
    return shownClue(puzzle::Direction::Down, cluePanel_.downLine());
}

// A clue box's number and text, and its word's letters as the grid holds
// them; an empty box for a line that shows no word of the puzzle.
screen::ShownClue Game::shownClue(puzzle::Direction direction, board::ShownClueLine line) const
{
    if (!puzzle::isWord(line.word))
        return {};
    const puzzle::Word& word = puzzle::wordOf(direction, line.word);
    screen::ShownClue clue{.clueNumber = line.clueNumber, .text = clueTexts_.text(direction, line.word)};
    clue.length = word.length;
    for (int square = 0; square < word.length; ++square) {
        const int cell = word.cells[static_cast<std::size_t>(square)];
        const std::string& contents = grid_.contents(cell);
        clue.letters[static_cast<std::size_t>(square)] = contents.empty() ? ' ' : contents.front();
        if (cell == cursor_.currentCell())
            clue.currentSquare = square;
    }
    return clue;
}

}  // namespace xword::flow
