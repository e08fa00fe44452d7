// The board screen: header band, grid and clue numbers, vertical caption.
//
// Two drawing areas carry the same logical 640x480 window, y downwards:
// the header band, screen rows 0 to 55 on white, and the board viewport,
// screen rows 59 to 479 on light grey. Rows 56 to 58 between them keep the
// black of the cleared screen. Coordinates below are logical unless they are
// text rows and columns (from 1).

#include "board/clue_numbers.hpp"
#include "board/logo.hpp"
#include "board/caption.hpp"
#include "flow/game.hpp"

namespace xword::board {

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

}  // namespace xword::board

namespace xword::flow {

namespace {

constexpr double kLogicalWidth = 639;
constexpr double kLogicalHeight = 479;

// Grid geometry, in logical units; the pitch of the squares is 24.
constexpr int kOuterFrameLeft = 11, kOuterFrameTop = 15, kOuterFrameRight = 324, kOuterFrameBottom = 328;
constexpr int kInnerFrameLeft = 12, kInnerFrameTop = 16, kInnerFrameRight = 323, kInnerFrameBottom = 327;
constexpr int kFirstVerticalLine = 35, kLastVerticalLine = 299;
constexpr int kFirstHorizontalLine = 39, kLastHorizontalLine = 327;
constexpr int kGridPitch = 24;

// The word of the logo stands on this line, its letters at these x.
constexpr int kLogoBaseLine = 360;
constexpr int kLogoW = 80, kLogoO = 128, kLogoR = 176, kLogoD = 212;

// A logical point from integer coordinates.
screen::Point logical(int x, int y)
{
    return {static_cast<double>(x), static_cast<double>(y)};
}

}  // namespace

// Draws the header band, the grid with its frame, lines and black squares,
// and the clue numbers; leaves the board viewport and its window in force,
// foreground colour 7, the pen at scale 4 and angle 0 in colour 0.
void Game::drawBoardScreen()
{
    // A. Header band: the logo X, the word WORD on a blue bar, the title.
    display.setViewport(0, 0, 639, 55, screen::kWhite);
    display.setLogicalWindow(0, 0, kLogicalWidth, kLogicalHeight);
    display.plotPoint({20, 460});
    display.drawPen("s8");
    display.drawPen(board::kLogoX);
    display.drawPen("s6");

    display.plotPoint(logical(kLogoW, kLogoBaseLine), screen::kWhite);
    display.drawPen(board::kLogoWHeader);
    display.plotPoint(logical(kLogoO, kLogoBaseLine), screen::kWhite);
    display.drawPen(board::kLogoO);
    display.drawPen(board::kLogoOFillHeader);
    display.plotPoint(logical(kLogoR, kLogoBaseLine), screen::kWhite);
    display.drawPen(board::kLogoRHeader);
    display.plotPoint(logical(kLogoD, kLogoBaseLine), screen::kWhite);
    display.drawPen(board::kLogoDOutline);
    display.drawPen(board::kLogoDInner);
    display.drawPen(board::kLogoDFill);

    display.drawLine({80, 380}, {248, 472}, screen::kBlue, screen::Shape::Box);
    display.floodFill({98, 400}, screen::kBlue, screen::kBlue);

    display.setColour(screen::kGreen);
    display.setTextPosition(2, 45);
    display.print("  The  QUORBELLA Crossword Puzzle  ");
    display.setTextPosition(3, 45);
    display.print("    Puzzle #11   April 24, 1995    ");
    display.setColour(screen::kBlack);

    // B. Board area: double frame, grid lines, black squares.
    display.setViewport(0, 59, 639, 479, screen::kLightGrey);
    display.setLogicalWindow(0, 0, kLogicalWidth, kLogicalHeight);
    display.plotPoint(logical(kOuterFrameLeft, kOuterFrameTop));
    display.drawLineFromLastPoint({0, 0}, logical(kOuterFrameRight, kOuterFrameBottom), screen::kBlack, screen::Shape::Box);
    display.plotPoint(logical(kInnerFrameLeft, kInnerFrameTop));
    display.drawLineFromLastPoint({0, 0}, logical(kInnerFrameRight, kInnerFrameBottom), screen::kBlack, screen::Shape::Box);

    // The vertical lines stop at x = 299: the frame alone draws the right
    // edge. The thirteenth horizontal line lies on the inner frame's bottom.
    for (int x = kFirstVerticalLine; x <= kLastVerticalLine; x += kGridPitch) {
        display.plotPoint(logical(x, kInnerFrameTop));
        display.drawLineFromLastPoint({0, 0}, logical(x, kInnerFrameBottom));
    }
    for (int y = kFirstHorizontalLine; y <= kLastHorizontalLine; y += kGridPitch) {
        display.plotPoint(logical(kInnerFrameLeft, y));
        display.drawLineFromLastPoint({0, 0}, logical(kInnerFrameRight, y), screen::kBlack);
    }

    for (int row = 0; row < puzzle::kGridSize; ++row) {
        for (int column = 0; column < puzzle::kGridSize; ++column) {
            if (!puzzle::isBlack(row, column))
                continue;
            const screen::Point seed = logical(puzzle::blackSquareSeedX(column), puzzle::blackSquareSeedY(row));
            display.floodFill(seed, screen::kBlack, screen::kBlack);
        }
    }

    // C. Clue numbers, each row's string from a pen placed invisibly.
    display.setColour(screen::kLightGrey);
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        const board::ClueNumberRow& layout = board::kClueNumberRows[static_cast<std::size_t>(row)];
        display.plotPoint(logical(layout.startX, layout.startY));
        display.drawPen(board::clueNumberString(row));
    }
}

// Draws the red credit line rotated a quarter turn, running down the screen
// between the grid's frame and the advertising panel; leaves angle 0.
void Game::drawVerticalCaption()
{
    display.plotPoint({326, 68}, screen::kLightGrey);
    std::string caption = "ta-90";
    for (const auto& piece : board::kCaptionPieces)
        caption += piece;
    caption += "ta0";
    display.drawPen(caption);
}

}  // namespace xword::flow
