#pragma once
// The clue boxes and the key help below the grid, in text rows 23 to 29.
//
// Everything here is printed at character cells (rows and columns from 1);
// each character rewrites its whole 8x16 cell, glyph in the foreground colour
// on black. No print ends its line, so nothing scrolls. Column 1, columns 42
// to 44, column 80 and columns 2 to 41 of row 26 are never printed and keep
// the board's grey.

#include <string>
#include <string_view>
#include <vector>

#include "screen/display.hpp"

namespace xword::board {

// What a clue line shows: its word (0 for none: the line is blank) and the
// clue number printed before the word's text.
struct ShownClueLine {
    int word = 0;
    int clueNumber = 0;
};

class CluePanel {
public:
    CluePanel(screen::Display& display, screen::ErrorTrap& trap)
        : display_(display)
        , trap_(trap)
    {
    }

    // Draws the key help (grey text with yellow key names) and the two empty
    // clue boxes (green); leaves the foreground colour at 2.
    void drawHelpPanel();
    // The key help's texts, line by line (screen::segmentLines).
    static std::vector<std::string> keyHelpLines();

    // Clears the across clue line and shows a word's clue number and text
    // there in yellow; word 0 leaves the line empty, a word index beyond the
    // puzzle's shows the number only and fails with error 9. Leaves the
    // foreground colour at 14.
    void showAcrossClueLine(int word, int clueNumber, std::string_view text);

    // The same for the down clue line, in bright white; leaves the
    // foreground colour at 15.
    void showDownClueLine(int word, int clueNumber, std::string_view text);

    // What the two lines show now; both blank before the first clues.
    ShownClueLine acrossLine() const { return across_; }
    ShownClueLine downLine() const { return down_; }

private:
    void showClueLine(int row, int colour, int word, int clueNumber, std::string_view text);

    screen::Display& display_;
    screen::ErrorTrap& trap_;
    ShownClueLine across_;
    ShownClueLine down_;
};

}  // namespace xword::board
