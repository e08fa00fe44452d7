#pragma once
// The solution grid, shown in the panel's place beside the board.

#include <string>
#include <vector>

#include "puzzle/geometry.hpp"
#include "screen/display.hpp"

namespace xword::board {

// Seed of the fill that turns the panel's interior green again under the
// solution and the prompts, whatever the shaded field left (logical board
// coordinates).
inline constexpr puzzle::BoardPoint kPanelCoverSeed{392, 40};
// Seed of the fill that clears the panel's place to the board's grey after
// the solution, before the panel is drawn anew.
inline constexpr puzzle::BoardPoint kPanelClearSeed{424, 180};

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

    // The panel's own text under the grid, line by line (screen::segmentLines).
    static std::vector<std::string> shownLines();
    // The solution's rows as the panel shows them, a character for each
    // square, ' ' for a black one.
    static std::vector<std::string> solutionRows();

private:
    screen::Display& display_;
};

}  // namespace xword::board
