// Cursor placement, the current words and the cursor moves.

#include "puzzle/cursor.hpp"

#include "puzzle/moves.hpp"

namespace xword::puzzle {

void Cursor::startOnFirstCell()
{
    currentCell_ = 1;
    anchor_ = kFirstCellAnchor;
}

void Cursor::startOnFirstWords()
{
    currentAcrossWord_ = 1;
    currentDownWord_ = 1;
}

void Cursor::placeCursor()
{
    // cursorAnchor returns {0, 0} for a bad cell; the guard keeps the earlier anchor.
    if (isCell(currentCell_))
        anchor_ = cursorAnchor(currentCell_);
    // The clue numbers stay those of the earlier words until numberAcrossClue and numberDownClue
    // run.
    if (clueTracking_) {
        findAcrossWord();
        findDownWord();
    }
}

void Cursor::findAcrossWord()
{
    if (isCell(currentCell_))
        currentAcrossWord_ = wordOfCell(Direction::Across, currentCell_);
}

void Cursor::findDownWord()
{
    if (isCell(currentCell_))
        currentDownWord_ = wordOfCell(Direction::Down, currentCell_);
}

void Cursor::numberAcrossClue()
{
    // Word 0, meaning none, leaves the previous number standing.
    if (isWord(currentAcrossWord_))
        currentAcrossClueNumber_ = wordOf(Direction::Across, currentAcrossWord_).clueNumber;
}

void Cursor::numberDownClue()
{
    if (isWord(currentDownWord_))
        currentDownClueNumber_ = wordOf(Direction::Down, currentDownWord_).clueNumber;
}

// Changes the cell only; anchor and words still belong to the old square until placeCursor.
void Cursor::moveUp()
{
    currentCell_ = moveTarget(currentCell_, Heading::Up);
}

void Cursor::moveDown()
{
    currentCell_ = moveTarget(currentCell_, Heading::Down);
}

void Cursor::moveLeft()
{
    currentCell_ = moveTarget(currentCell_, Heading::Left);
}

void Cursor::moveRight()
{
    // In the top row, cell 4 steps over the black square to 5, and cell 8 wraps to 1.
    currentCell_ = moveTarget(currentCell_, Heading::Right);
}

}  // namespace xword::puzzle
