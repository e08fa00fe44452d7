// The board screen as the player sees it: header band, gap, grid, clue
// numbers and the vertical caption, checked pixel by pixel against the
// board's geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_screen.hpp"
#include "board/clue_numbers.hpp"
#include "puzzle/logo.hpp"
#include "flow/game.hpp"
#include "puzzle/grid.hpp"
#include "support/board_game.hpp"
#include "support/pixels.hpp"

namespace xword::board {
namespace {

using testing::GameHarness;
using testing::PixelSet;

using testing::boardRow;
using testing::headerRow;

// The board screen alone, on the cleared screen, as set-up draws it.
struct BoardOnly : GameHarness {
    BoardOnly()
    {
        pc.display.selectGraphicsMode();
        pc.display.clearScreen();
        BoardScreen(pc.display).drawBoardScreen();
    }
    int at(int x, int y) const { return pc.display.pixel(x, y); }
};

// The clue numbers of the board: for each grid row, each number with the
// logical x at which it starts ("Numbers at x").
struct NumberAt {
    int number;
    int x;
};
const std::vector<std::vector<NumberAt>> kNumbersAtX = {
    {{1, 62}, {2, 86}, {3, 109}, {4, 133}, {5, 181}, {6, 206}, {7, 230}, {8, 253}},
    {{9, 38}, {10, 181}, {11, 277}},
    {{12, 14}, {13, 181}, {14, 301}},
    {{15, 14}, {16, 109}, {17, 157}, {18, 253}},
    {{19, 14}, {20, 253}},
    {{21, 14}, {22, 85}, {23, 133}, {24, 181}, {25, 229}},
    {{26, 85}},
    {{27, 14}, {28, 38}, {29, 61}, {30, 133}, {31, 229}, {32, 253}, {33, 277}, {34, 301}},
    {{35, 14}, {36, 253}},
    {{37, 14}, {38, 109}, {39, 133}, {40, 181}, {41, 205}, {42, 252}},
    {{43, 13}, {44, 84}, {45, 180}, {46, 227}},
    {{47, 36}, {48, 180}},
    {{49, 60}, {50, 181}},
};

// The base line (logical y) of each row's clue numbers.
const int kNumberBaseY[] = {25, 48, 72, 96, 120, 144, 168, 192, 217, 241, 265, 289, 313};

// The ten digits as their glyphs' pen moves draw them at scale 4, written
// out pixel by pixel: 7 rows from the top of the figure down to its base
// line, 5 columns from the digit's start on; '#' is ink.
//        0     1     2     3     4     5     6     7     8     9
const std::array<std::string_view, 7> kDigitsPicture = {
    ".##.. .#... .##.. .##.. ...#. ####. .##.. ####. .##.. .##..",
    "#..#. ##... #..#. #..#. ..##. #.... #.... ...#. #..#. #..#.",
    "#..#. .#... #..#. ...#. .#.#. ###.. #.... ..#.. #..#. #..#.",
    "#..#. .#... ..#.. .##.. ##### ...#. ###.. .#... .##.. .###.",
    "#..#. .#... .#... ...#. ...#. ...#. #..#. #.... #..#. ...#.",
    "#..#. .#... #.... #..#. ...#. #..#. #..#. #.... #..#. #..#.",
    ".##.. ###.. ####. .##.. ..### .##.. .##.. #.... .##.. .##..",
};

// How far a digit moves the pen on: its ink and one blank column.
int digitAdvance(int digit)
{
    return digit == 1 ? 4 : digit == 4 ? 6 : 5;
}

// The ink of every clue number of a grid row, from the digits written out,
// each number at its own x on the row's base line.
PixelSet writtenOutNumberInk(int row)
{
    const int base = boardRow(kNumberBaseY[row]);
    PixelSet ink;
    for (const NumberAt& number : kNumbersAtX[static_cast<std::size_t>(row)]) {
        int x = number.x;
        for (const char digitCharacter : std::to_string(number.number)) {
            const int digit = digitCharacter - '0';
            for (int line = 0; line < 7; ++line) {
                for (int column = 0; column < 5; ++column) {
                    if (kDigitsPicture[static_cast<std::size_t>(line)][static_cast<std::size_t>(6 * digit + column)] == '#')
                        ink.insert({x + column, base - 6 + line});
                }
            }
            x += digitAdvance(digit);
        }
    }
    return ink;
}

// The ink of one row's clue-number string drawn alone on the grey board
// viewport from its start point.
PixelSet isolatedNumberInk(int row)
{
    screen::ErrorTrap trap;
    screen::Display display(trap);
    display.setViewport(0, 59, 639, 479, screen::kLightGrey);
    display.setLogicalWindow(0, 0, 639, 479);
    display.setColour(screen::kLightGrey);
    const ClueNumberRow& layout = kClueNumberRows[static_cast<std::size_t>(row)];
    display.plotPoint({static_cast<double>(layout.startX), static_cast<double>(layout.startY)});
    display.drawPen(clueNumberString(row));
    PixelSet ink;
    for (auto [x, y] : testing::pixelsOfColour(display, screen::kBlack))
        if (y >= 59)
            ink.insert({x, y});
    return ink;
}

// The columns of a set of pixels split into groups wherever at least three
// columns without ink lie between them: one group per clue number (the
// digits of one number stand one column apart).
std::vector<std::pair<int, int>> inkGroups(const PixelSet& ink)
{
    std::vector<int> columns;
    for (auto [x, y] : ink)
        columns.push_back(x);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    std::vector<std::pair<int, int>> groups;
    for (int x : columns) {
        if (groups.empty() || x - groups.back().second > 3)
            groups.push_back({x, x});
        else
            groups.back().second = x;
    }
    return groups;
}

TEST(ClueNumberStrings, AreDigitGlyphsAndSpacersInRowOrder)
{
    const auto d = [](int digit) { return std::string(kDigitGlyphs[static_cast<std::size_t>(digit)]); };
    EXPECT_EQ(clueNumberString(0), "c0" + d(1) + "br20" + d(2) + "br18" + d(3) + "br19" + d(4) + "br42" + d(5) +
                                       "br20" + d(6) + "br19" + d(7) + "br18" + d(8));
    EXPECT_EQ(clueNumberString(1), "c0" + d(9) + "br138" + d(1) + d(0) + "br87" + d(1) + d(1));
    EXPECT_EQ(clueNumberString(6), "c0" + d(2) + d(6));
    EXPECT_EQ(clueNumberString(7), "c0" + d(2) + d(7) + "br14" + d(2) + d(8) + "br13" + d(2) + d(9) + "br62" + d(3) +
                                       d(0) + "br86" + d(3) + d(1) + "br15" + d(3) + d(2) + "br14" + d(3) + d(3) +
                                       "br14" + d(3) + d(4));
    EXPECT_EQ(clueNumberString(10), "c0" + d(4) + d(3) + "br60" + d(4) + d(4) + "br84" + d(4) + d(5) + "br36" + d(4) + d(6));
    EXPECT_EQ(clueNumberString(12), "c0" + d(4) + d(9) + "br110" + d(5) + d(0));
    EXPECT_EQ(clueNumberString(-1), "");
    EXPECT_EQ(clueNumberString(13), "");
}

TEST(ClueNumberStrings, EachNumberStartsAtItsColumn)
{
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        const PixelSet ink = isolatedNumberInk(row);
        EXPECT_EQ(ink, writtenOutNumberInk(row)) << "row " << row;
        const auto groups = inkGroups(ink);
        const auto& expected = kNumbersAtX[static_cast<std::size_t>(row)];
        ASSERT_EQ(groups.size(), expected.size()) << "row " << row;
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(groups[k].first, expected[k].x) << "number " << expected[k].number;
        // Six units high above the base line, which is the row's own start point.
        const int base = boardRow(kNumberBaseY[row]);
        for (auto [x, y] : ink) {
            EXPECT_LE(y, base) << "row " << row;
            EXPECT_GE(y, base - 6) << "row " << row;
        }
    }
}

// Every pixel of the grid area, as the board's geometry puts it: the
// double frame, 12 vertical and 13 horizontal lines, the 44 black squares
// filled up to their lines, the clue numbers, and grey everywhere else.
TEST(BoardScreen, GridAreaIsExactlyTheBoardGeometry)
{
    BoardOnly board;
    PixelSet numbers;
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        const PixelSet ink = writtenOutNumberInk(row);
        numbers.insert(ink.begin(), ink.end());
    }

    const int frameTop = boardRow(15), frameBottom = boardRow(328);
    const int innerTop = boardRow(16), innerBottom = boardRow(327);
    std::vector<int> horizontalRows;
    for (int k = 0; k <= 12; ++k)
        horizontalRows.push_back(boardRow(39 + puzzle::kCellPitch * k));
    ASSERT_EQ(horizontalRows.back(), innerBottom);  // the thirteenth line lies on the inner frame

    const auto isBlackSquarePixel = [&](int x, int y) {
        for (int r = 0; r < puzzle::kGridSize; ++r) {
            for (int c = 0; c < puzzle::kGridSize; ++c) {
                if (!puzzle::isBlack(r, c))
                    continue;
                const int left = c == 0 ? 12 : 11 + puzzle::kCellPitch * c;
                const int right = c == 12 ? 323 : 35 + puzzle::kCellPitch * c;
                const int top = r == 0 ? innerTop : boardRow(15 + puzzle::kCellPitch * r);
                const int bottom = boardRow(39 + puzzle::kCellPitch * r);
                if (x > left && x < right && y > top && y < bottom)
                    return true;
            }
        }
        return false;
    };

    int mismatches = 0;
    for (int y = frameTop - 2; y <= frameBottom + 2; ++y) {
        for (int x = 8; x <= 325; ++x) {
            const bool inOuter = x >= 11 && x <= 324 && y >= frameTop && y <= frameBottom;
            const bool inInner = x >= 12 && x <= 323 && y >= innerTop && y <= innerBottom;
            const bool outerFrame = inOuter && (x == 11 || x == 324 || y == frameTop || y == frameBottom);
            const bool innerFrame = inInner && (x == 12 || x == 323 || y == innerTop || y == innerBottom);
            const bool verticalLine = inInner && x >= 35 && x <= 299 && (x - 35) % 24 == 0;
            const bool horizontalLine =
                inInner && std::find(horizontalRows.begin(), horizontalRows.end(), y) != horizontalRows.end();
            const bool black = outerFrame || innerFrame || verticalLine || horizontalLine ||
                               (inInner && isBlackSquarePixel(x, y)) || numbers.count({x, y});
            const int expected = black ? screen::kBlack : screen::kLightGrey;
            if (board.at(x, y) != expected && ++mismatches <= 20)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << board.at(x, y) << ", expected " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(BoardScreen, TwelveVerticalAndThirteenHorizontalLines)
{
    BoardOnly board;
    const int innerTop = boardRow(16), innerBottom = boardRow(327);
    // Columns inside the inner frame that are black over its whole height:
    // exactly the twelve vertical lines, none at x = 323 - 24 or beside one.
    std::vector<int> fullColumns;
    for (int x = 13; x <= 322; ++x) {
        bool full = true;
        for (int y = innerTop; y <= innerBottom && full; ++y)
            full = board.at(x, y) == screen::kBlack;
        if (full)
            fullColumns.push_back(x);
    }
    std::vector<int> expectedColumns;
    for (int k = 0; k < 12; ++k)
        expectedColumns.push_back(35 + puzzle::kCellPitch * k);
    EXPECT_EQ(fullColumns, expectedColumns);
    // The right edge, x = 323 and 324, is the frame alone; column 322 left
    // of it is grey in every white square of column 12.
    for (int y = innerTop; y <= innerBottom; ++y) {
        EXPECT_EQ(board.at(323, y), screen::kBlack);
        EXPECT_EQ(board.at(324, y), screen::kBlack);
    }
    EXPECT_EQ(board.at(322, boardRow(15 + puzzle::kCellPitch * 2 + 12)), screen::kLightGrey);

    std::vector<int> fullRows;
    for (int y = innerTop + 1; y <= innerBottom; ++y) {
        bool full = true;
        for (int x = 13; x <= 322 && full; ++x)
            full = board.at(x, y) == screen::kBlack;
        if (full)
            fullRows.push_back(y);
    }
    std::vector<int> expectedRows;
    for (int k = 0; k <= 12; ++k)
        expectedRows.push_back(boardRow(39 + puzzle::kCellPitch * k));
    EXPECT_EQ(fullRows, expectedRows);
}

TEST(BoardScreen, BlackSquaresFilledAndWhiteCellsGrey)
{
    BoardOnly board;
    for (int r = 0; r < puzzle::kGridSize; ++r) {
        for (int c = 0; c < puzzle::kGridSize; ++c) {
            // A point deep inside the square, clear of any clue number.
            const int x = 11 + puzzle::kCellPitch * c + 12;
            const int y = boardRow(15 + puzzle::kCellPitch * r + 16);
            EXPECT_EQ(board.at(x, y), puzzle::isBlack(r, c) ? screen::kBlack : screen::kLightGrey)
                << "row " << r << " column " << c;
            // And at its seed.
            const int seedX = puzzle::blackSquareSeedX(c);
            const int seedY = boardRow(puzzle::blackSquareSeedY(r));
            if (puzzle::isBlack(r, c)) {
                EXPECT_EQ(board.at(seedX, seedY), screen::kBlack);
            }
        }
    }
}

TEST(BoardScreen, EachClueNumberStartsAtItsColumnOnTheBoard)
{
    BoardOnly board;
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        const int base = boardRow(kNumberBaseY[row]);
        for (const NumberAt& number : kNumbersAtX[static_cast<std::size_t>(row)]) {
            const auto inkInColumn = [&](int x) {
                for (int y = base - 6; y <= base; ++y)
                    if (board.at(x, y) == screen::kBlack)
                        return true;
                return false;
            };
            EXPECT_TRUE(inkInColumn(number.x)) << "number " << number.number;
            // The column before is ground or a grid line (46 starts on x = 227).
            const bool onLine = (number.x - 1 - 35) % 24 == 0 || number.x - 1 <= 12;
            if (!onLine) {
                EXPECT_FALSE(inkInColumn(number.x - 1)) << "number " << number.number;
            }
            // The number stands in the square that carries it.
            const puzzle::Square square = puzzle::squareOf(puzzle::cellOfClueNumber(number.number));
            EXPECT_EQ(square.row, row) << "number " << number.number;
            EXPECT_GE(number.x, 11 + puzzle::kCellPitch * square.column) << "number " << number.number;
            EXPECT_LE(number.x, 14 + puzzle::kCellPitch * square.column) << "number " << number.number;
        }
    }
    // 46 starts on the grid line x = 227 itself, its first pixel on the line.
    EXPECT_EQ(board.at(227, boardRow(265) - 3), screen::kBlack);
}

TEST(BoardScreen, GapRowsStayBlack)
{
    BoardOnly board;
    for (int y = 56; y <= 58; ++y)
        for (int x = 0; x < screen::kScreenWidthPx; ++x)
            ASSERT_EQ(board.at(x, y), screen::kBlack) << x << ", " << y;
    // ... and stay so once the whole set-up has drawn.
    testing::SetUpGame game;
    for (int y = 56; y <= 58; ++y)
        for (int x = 0; x < screen::kScreenWidthPx; ++x)
            ASSERT_EQ(game.pc.display.pixel(x, y), screen::kBlack) << x << ", " << y;
}

TEST(BoardScreen, HeaderBandLogoBarAndTitle)
{
    BoardOnly board;
    // The logo is red, painted inside; the word stands on a solid blue bar.
    const int barTop = headerRow(380), barBottom = headerRow(472);
    ASSERT_EQ(barTop, 44);
    ASSERT_EQ(barBottom, 54);
    PixelSet blue;
    for (int y = 0; y <= 55; ++y) {
        for (int x = 0; x < screen::kScreenWidthPx; ++x) {
            const int colour = board.at(x, y);
            if (colour == screen::kBlue)
                blue.insert({x, y});
            if (colour == screen::kRed) {
                // X: 24 units at scale 8 from (20, 53); WORD: 24 units (the
                // R's bowl 26) at scale 6 on row 41, from x = 80 to 212 + 36.
                const bool inX = x >= 20 && x <= 68 && y >= 53 - 48 && y <= 53;
                const bool inWord = x >= 80 && x <= 248 && y >= 41 - 39 && y <= 41;
                EXPECT_TRUE(inX || inWord) << "red at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(blue.size(), static_cast<std::size_t>((248 - 80 + 1) * (barBottom - barTop + 1)));
    EXPECT_TRUE(blue.count({80, barTop}) && blue.count({248, barBottom}) && blue.count({98, 46}));

    // Painted letters: a point inside each stroke is red, the holes stay white.
    EXPECT_EQ(board.at(44, 29), screen::kRed);    // centre of the X
    EXPECT_EQ(board.at(83, 30), screen::kRed);    // left stem of the W
    EXPECT_EQ(board.at(130, 23), screen::kRed);   // left of the O's ring
    EXPECT_EQ(board.at(146, 23), screen::kWhite); // the O's hole
    EXPECT_EQ(board.at(179, 30), screen::kRed);   // stem of the R
    EXPECT_EQ(board.at(215, 25), screen::kRed);   // stem of the D
    EXPECT_EQ(board.at(229, 23), screen::kWhite); // the D's hole
    EXPECT_EQ(board.at(5, 5), screen::kWhite);
    EXPECT_EQ(board.at(300, 30), screen::kWhite);

    // Two green title lines on black strips, columns 45 to 79 of rows 2 and 3.
    EXPECT_EQ(testing::textAt(board.pc.display, 2, 45, 35, screen::kGreen), "  The  QUORBELLA Crossword Puzzle  ");
    EXPECT_EQ(testing::textAt(board.pc.display, 3, 45, 35, screen::kGreen), "    Puzzle #11   April 24, 1995    ");
    for (int y = 0; y <= 55; ++y) {
        EXPECT_EQ(board.at(632, y), screen::kWhite);  // column 80 is never printed
        EXPECT_EQ(board.at(351, y), screen::kWhite);  // nor column 44
    }
}

TEST(BoardScreen, LeavesTheBoardViewportAndThePenForPlay)
{
    BoardOnly board;
    const screen::Display& display = board.pc.display;
    EXPECT_EQ(display.viewportTopLeft(), (screen::Pixel{0, 59}));
    EXPECT_EQ(display.viewportBottomRight(), (screen::Pixel{639, 479}));
    EXPECT_EQ(display.toPixel({0, 0}), (screen::Pixel{0, 59}));
    EXPECT_EQ(display.toPixel({639, 479}), (screen::Pixel{639, 479}));
    EXPECT_EQ(display.foregroundColour(), screen::kLightGrey);
    EXPECT_EQ(display.currentDrawingColour(), screen::kBlack);
    EXPECT_EQ(display.penScale(), 4);
    EXPECT_EQ(display.penAngle(), 0);
    // At the end of row 12's string: from (60, 313), advances 6 + 5 + 110 + 5 + 5.
    EXPECT_EQ(display.lastPoint(), (screen::Pixel{191, boardRow(313)}));
}

TEST(VerticalCaption, RedInTheStripBesideTheGrid)
{
    BoardOnly board;
    const auto pixels = board.pc.display.pixels();
    const std::vector<std::uint8_t> before(pixels.begin(), pixels.end());
    BoardScreen(board.pc.display).drawVerticalCaption();
    const screen::Display& display = board.pc.display;
    EXPECT_EQ(display.penAngle(), 0);
    EXPECT_EQ(display.penScale(), 4);
    EXPECT_EQ(display.currentDrawingColour(), screen::kRed);

    int minX = 640, maxX = -1, minY = 480, maxY = -1;
    for (int y = 59; y < screen::kScreenHeightPx; ++y) {
        for (int x = 0; x < screen::kScreenWidthPx; ++x) {
            const int colour = display.pixel(x, y);
            const bool inStrip = x >= 325 && x <= 351;
            if (!inStrip) {
                // Nothing drawn outside the strip.
                ASSERT_EQ(colour, before[static_cast<std::size_t>(y * screen::kScreenWidthPx + x)]) << x << ", " << y;
                continue;
            }
            if (colour == screen::kLightGrey)
                continue;
            EXPECT_EQ(colour, screen::kRed) << x << ", " << y;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_LE(minX, maxX) << "no caption drawn";
    EXPECT_GE(minX, 326);
    EXPECT_LE(maxX, 326 + 14);
    EXPECT_GE(minY, 119);
    EXPECT_LE(minY, 125);
    EXPECT_GE(maxY, 280);
    EXPECT_LE(maxY, 300);
}

}  // namespace
}  // namespace xword::board
