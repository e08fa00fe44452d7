#pragma once
// The solution grid, shown in the panel's place beside the board.

#include "screen/display.hpp"

namespace xword::board {

class SolutionPanel {
public:
    explicit SolutionPanel(screen::Display& display)
        : display_(display)
    {
    }

    // Covers the panel with the solution grid and asks for a key.
    void showSolution();

    // Wipes the solution away and leaves the panel's place grey, ready for
    // the panel to be drawn again.
    void wipeSolution();

private:
    screen::Display& display_;
};

}  // namespace xword::board
