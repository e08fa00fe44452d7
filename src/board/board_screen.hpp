#pragma once
// The board screen: the header band with the logo and the title, the grid in
// its frame with the black squares and the clue numbers, and the vertical
// caption beside it.

#include "screen/display.hpp"

namespace xword::board {

class BoardScreen {
public:
    explicit BoardScreen(screen::Display& display)
        : display_(display)
    {
    }

    // Draws the header band and the grid; leaves the board viewport and its
    // logical window in force, the foreground colour 7 and the pen at scale
    // 4 and angle 0 in colour 0.
    void drawBoardScreen();

    // Draws the red credit line rotated a quarter turn, running down the
    // screen between the grid's frame and the panel; leaves angle 0.
    void drawVerticalCaption();

private:
    screen::Display& display_;
};

}  // namespace xword::board
