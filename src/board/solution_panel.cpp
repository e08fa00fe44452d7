// The solution panel shown over the advertising panel.

#include "board/solution_panel.hpp"

#include <array>
#include <string_view>

#include "puzzle/content.hpp"
#include "puzzle/geometry.hpp"
#include "puzzle/grid.hpp"
#include "screen/text_segments.hpp"

namespace xword::board {

namespace {

using screen::Shape;

// The horizontal red lines fall on the last pixel row of text rows 6 to 17.
constexpr std::array<int, 12> kHorizontalLineY = {41, 59, 78, 96, 114, 132, 150, 169, 187, 205, 224, 242};

// A cluster of black squares painted light grey as one piece: an outline
// drawn from a start point and painted inside, or a filled box.
struct BlackSquarePiece {
    screen::Point start;
    std::string_view pen;  // empty for a filled box
    screen::Point boxEnd;
};

constexpr std::array<BlackSquarePiece, 12> kBlackSquarePieces = {{
    {{412, 24}, "ta0c7 r31 d15 l16 d15 l15 u30 bf4 p7,7", {}},
    {{508, 24}, "", {523, 76}},
    {{619, 24}, "c7 l31 d15 r16 d15 r15 u30 bg4 p7,7", {}},
    {{460, 77}, "c7 d31 r17 d16 r15 u16 r15 u16 l31 u15 l15 bf4 p7,7", {}},
    {{570, 77}, "c7 d31 l16 d16 l13 u16 l17 u16 r32 u15 r14 bg4 p7,7", {}},
    {{412, 133}, "", {458, 149}},
    {{572, 133}, "", {618, 149}},
    {{460, 170}, "c7 d30 r15 u16 r31 u15 l16 u15 l14 d15 l16 bf4 p7,7", {}},
    {{570, 170}, "c7 d30 l15 u16 l31 u15 r16 u15 r14 d15 r16 bg4 p7,7", {}},
    {{412, 260}, "c7 r31 u16 l16 u15 l15 d30 be4 p7,7", {}},
    {{508, 206}, "", {523, 260}},
    {{619, 260}, "c7 l31 u16 r16 u15 r15 d30 bh4 p7,7", {}},
}};

constexpr std::array<screen::TextSegment, 1> kSolutionPrompt = {
    {{20, 56, screen::kRed, " Press Any Key.... ", screen::LineEnd::Yes}}};

// Each square of a solution row takes two characters, its own after a blank.
constexpr char kBlackSquare = '\xDB';

}  // namespace

std::vector<std::string> SolutionPanel::shownLines()
{
    return screen::segmentLines(kSolutionPrompt);
}

std::vector<std::string> SolutionPanel::solutionRows()
{
    std::vector<std::string> rows;
    for (int k = 1; k <= puzzle::kGridSize; ++k) {
        const std::string_view printed = puzzle::kSolutionRows[static_cast<std::size_t>(k)];
        std::string row;
        for (std::size_t at = 1; at < printed.size(); at += 2)
            row += printed[at] == kBlackSquare ? ' ' : printed[at];
        rows.push_back(std::move(row));
    }
    return rows;
}

void SolutionPanel::showSolution()
{
    display_.floodFill(kPanelCoverSeed.logical(), screen::kGreen, screen::kRed);

    // The letters come out in whatever colour the last print left: white after
    // a clue refresh, yellow after the advertising panel.
    for (int k = 1; k <= puzzle::kGridSize; ++k) {
        display_.setTextPosition(k + 5, 52);
        display_.print(puzzle::kSolutionRows[static_cast<std::size_t>(k)], screen::LineEnd::Yes);
    }

    display_.drawLine({410, 22}, {621, 262}, screen::kRed, Shape::Box);
    display_.drawLine({411, 23}, {620, 261}, screen::kRed, Shape::Box);
    display_.drawLine({410, 21}, {621, 21}, screen::kRed);
    for (int x = 427; x <= 603; x += 16)
        display_.drawLine({static_cast<double>(x), 23}, {static_cast<double>(x), 261}, screen::kRed);
    for (const int y : kHorizontalLineY)
        display_.drawLine({411, static_cast<double>(y)}, {620, static_cast<double>(y)}, screen::kRed);

    for (const BlackSquarePiece& piece : kBlackSquarePieces) {
        if (piece.pen.empty()) {
            display_.drawLine(piece.start, piece.boxEnd, screen::kLightGrey, Shape::FilledBox);
        } else {
            display_.plotPoint(piece.start, screen::kLightGrey);
            display_.drawPen(piece.pen);
        }
    }

    screen::printSegments(display_, kSolutionPrompt);
}

// The wipe runs upward and leaves a black block joined to the green rest of
// the panel; painting it grey up to the board's grey ground clears the whole
// panel area for a fresh advertising panel.
void SolutionPanel::wipeSolution()
{
    for (int wipedRow = 20; wipedRow >= 6; --wipedRow) {
        display_.setTextPosition(wipedRow, 51);
        display_.printBlanks(29);
    }
    display_.floodFill(kPanelClearSeed.logical(), screen::kLightGrey, screen::kLightGrey);
}

}  // namespace xword::board
