// The board screen.
//
// Two drawing areas carry the same logical 640x480 window, y downwards: the
// header band on white and the board viewport on light grey. The screen rows
// between them keep the black of the cleared screen.

#include "board/board_screen.hpp"

#include <array>

#include "board/caption.hpp"
#include "board/clue_numbers.hpp"
#include "puzzle/geometry.hpp"
#include "puzzle/logo.hpp"
#include "screen/pen_figure.hpp"
#include "screen/text_segments.hpp"

namespace xword::board {

namespace {

using puzzle::BoardPoint;

// The blue bar under the header's WORD, and the seed that paints it.
constexpr screen::Point kWordBarTopLeft{80, 380};
constexpr screen::Point kWordBarBottomRight{248, 472};
constexpr screen::Point kWordBarSeed{98, 400};

constexpr std::array<screen::TextSegment, 2> kHeaderTitle = {{
    {2, 45, screen::kGreen, "  The  QUORBELLA Crossword Puzzle  "},
    {3, 45, screen::kDefaultColour, "    Puzzle #11   April 24, 1995    "},
}};

// Selects a drawing area of the given screen rows, painted in `ground`, with
// the logical window on it.
void selectArea(screen::Display& display, int topPx, int bottomPx, int ground)
{
    display.setViewport(0, topPx, screen::kScreenWidthPx - 1, bottomPx, ground);
    display.setLogicalWindow(0, 0, puzzle::kLogicalCorner.x, puzzle::kLogicalCorner.y);
}

// A black box from a pen placed at its top left corner.
void drawFrame(screen::Display& display, BoardPoint topLeft, BoardPoint bottomRight)
{
    display.plotPoint(topLeft.logical());
    display.drawLineFromLastPoint({0, 0}, bottomRight.logical(), screen::kBlack, screen::Shape::Box);
}

}  // namespace

std::string clueNumberString(int row)
{
    if (row < 0 || row >= puzzle::kGridSize)
        return {};
    const ClueNumberRow& layout = kClueNumberRows[static_cast<std::size_t>(row)];
    std::array<int, puzzle::kGridSize> numbers{};
    const int count = clueNumbersInRow(row, numbers);

    std::string commands = "c0";
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            commands += "br" + std::to_string(layout.spacers[static_cast<std::size_t>(k - 1)]);
        const int number = numbers[static_cast<std::size_t>(k)];
        if (number >= 10)
            commands += kDigitGlyphs[static_cast<std::size_t>(number / 10)];
        commands += kDigitGlyphs[static_cast<std::size_t>(number % 10)];
    }
    return commands;
}

void BoardScreen::drawBoardScreen()
{
    // The header band: the logo, WORD on a blue bar, the title.
    selectArea(display_, puzzle::kHeaderBandTopPx, puzzle::kHeaderBandBottomPx, screen::kWhite);
    screen::drawFigure(display_, puzzle::logoSteps(puzzle::kHeaderLogo));
    display_.drawLine(kWordBarTopLeft, kWordBarBottomRight, screen::kBlue, screen::Shape::Box);
    display_.floodFill(kWordBarSeed, screen::kBlue, screen::kBlue);
    screen::printSegments(display_, kHeaderTitle);
    display_.setColour(screen::kBlack);

    // The board: double frame, grid lines, black squares.
    selectArea(display_, puzzle::kBoardViewportTopPx, puzzle::kBoardViewportBottomPx, screen::kLightGrey);
    drawFrame(display_, puzzle::kOuterFrameTopLeft, puzzle::kOuterFrameBottomRight);
    drawFrame(display_, puzzle::kInnerFrameTopLeft, puzzle::kInnerFrameBottomRight);
    for (int x = puzzle::kFirstVerticalLineX; x <= puzzle::kLastVerticalLineX; x += puzzle::kCellPitch) {
        display_.plotPoint(BoardPoint{x, puzzle::kInnerFrameTopLeft.y}.logical());
        display_.drawLineFromLastPoint({0, 0}, BoardPoint{x, puzzle::kInnerFrameBottomRight.y}.logical());
    }
    for (int y = puzzle::kFirstHorizontalLineY; y <= puzzle::kLastHorizontalLineY; y += puzzle::kCellPitch) {
        display_.plotPoint(BoardPoint{puzzle::kInnerFrameTopLeft.x, y}.logical());
        display_.drawLineFromLastPoint({0, 0}, BoardPoint{puzzle::kInnerFrameBottomRight.x, y}.logical(),
                                       screen::kBlack);
    }
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        for (int column = 0; column < puzzle::kGridSize; ++column) {
            if (!puzzle::isBlack(row, column))
                continue;
            const BoardPoint seed{puzzle::blackSquareSeedX(column), puzzle::blackSquareSeedY(row)};
            display_.floodFill(seed.logical(), screen::kBlack, screen::kBlack);
        }
    }

    // The clue numbers, each row's string from a pen placed invisibly.
    display_.setColour(screen::kLightGrey);
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        const ClueNumberRow& layout = kClueNumberRows[static_cast<std::size_t>(row)];
        display_.plotPoint(BoardPoint{layout.startX, layout.startY}.logical());
        display_.drawPen(clueNumberString(row));
    }
}

void BoardScreen::drawVerticalCaption()
{
    display_.plotPoint({326, 68}, screen::kLightGrey);
    std::string caption = "ta-90";
    for (const auto& piece : kCaptionPieces)
        caption += piece;
    caption += "ta0";
    display_.drawPen(caption);
}

}  // namespace xword::board
