// Cursor placement, the current words and the cursor moves.

#include "flow/game.hpp"
#include "puzzle/moves.hpp"

namespace xword::flow {

// Sets the cursor anchor of the current cell; with clue tracking on, also
// finds the cell's words and refreshes the clue panel. A bad cell index
// leaves the anchor as it was.
void Game::placeCursor()
{
    if (puzzle::isCell(currentCell)) {
        const puzzle::Square square = puzzle::squareOf(currentCell);
        cursorY = puzzle::cursorYOfRow(square.row);
        cursorX = puzzle::cursorXOfColumn(square.column);
    }
    if (clueTrackingFlag > 0) {
        findAcrossWord();
        findDownWord();
        refreshCluePanel();
    }
}

void Game::findAcrossWord()
{
    if (puzzle::isCell(currentCell))
        currentAcrossWord = puzzle::wordOfCell(puzzle::Direction::Across, currentCell);
}

void Game::findDownWord()
{
    if (puzzle::isCell(currentCell))
        currentDownWord = puzzle::wordOfCell(puzzle::Direction::Down, currentCell);
}

void Game::numberAcrossClue()
{
    if (puzzle::isWord(currentAcrossWord))
        currentAcrossClueNumber = puzzle::wordOf(puzzle::Direction::Across, currentAcrossWord).clueNumber;
}

void Game::numberDownClue()
{
    if (puzzle::isWord(currentDownWord))
        currentDownClueNumber = puzzle::wordOf(puzzle::Direction::Down, currentDownWord).clueNumber;
}

namespace {

// Moves to the next white cell in the heading, places the cursor there and draws it.
void moveCursor(Game& game, puzzle::Heading heading)
{
    game.currentCell = puzzle::moveTarget(game.currentCell, heading);
    game.placeCursor();
    game.drawCursor();
}

}  // namespace

void Game::moveUp()
{
    moveCursor(*this, puzzle::Heading::Up);
}

void Game::moveDown()
{
    moveCursor(*this, puzzle::Heading::Down);
}

void Game::moveLeft()
{
    moveCursor(*this, puzzle::Heading::Left);
}

void Game::moveRight()
{
    moveCursor(*this, puzzle::Heading::Right);
}

}  // namespace xword::flow
