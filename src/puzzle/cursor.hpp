#pragma once
// The cursor and the words it stands in: the current cell, its cursor
// anchor, and, while clue tracking is on, the across and down words of that
// cell with their clue numbers.
//
// Cells are cell indexes 1 to 125, words word indexes 1 to 29 with 0 for
// "none", anchors logical board coordinates. A bad cell or word index leaves
// what depends on it as it was.

#include "puzzle/geometry.hpp"
#include "puzzle/words.hpp"

namespace xword::puzzle {

class Cursor {
public:
    int currentCell() const { return currentCell_; }
    BoardPoint anchor() const { return anchor_; }
    bool clueTracking() const { return clueTracking_; }
    int currentAcrossWord() const { return currentAcrossWord_; }
    int currentDownWord() const { return currentDownWord_; }
    int currentAcrossClueNumber() const { return currentAcrossClueNumber_; }
    int currentDownClueNumber() const { return currentDownClueNumber_; }

    // Cell 1 with its anchor, before play; clue tracking is not touched.
    void startOnFirstCell();
    // The first across and the first down word, whatever the current cell.
    void startOnFirstWords();

    void setCurrentCell(int cell) { currentCell_ = cell; }
    void setClueTracking(bool on) { clueTracking_ = on; }

    // Sets the anchor of the current cell; with clue tracking on, also finds
    // the cell's words. Showing their clues is the clue panel's part.
    void placeCursor();
    void findAcrossWord();
    void findDownWord();
    void numberAcrossClue();
    void numberDownClue();

    // Each sets the current cell to the next white cell in its direction,
    // passing over black squares and wrapping within the row or column;
    // placing and drawing the cursor there is up to the caller.
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();

private:
    int currentCell_ = 1;
    BoardPoint anchor_ = kFirstCellAnchor;
    bool clueTracking_ = false;
    int currentAcrossWord_ = 0;
    int currentDownWord_ = 0;
    int currentAcrossClueNumber_ = 0;
    int currentDownClueNumber_ = 0;
};

}  // namespace xword::puzzle
