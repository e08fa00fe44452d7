// The player's letters and the cursor: glyphs, where a letter lands in its
// cell, what `erase cell` restores, and typing over a letter.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/letters.hpp"
#include "flow/game.hpp"
#include "puzzle/grid.hpp"
#include "support/screen_match.hpp"
#include "support/board_game.hpp"
#include "support/pixels.hpp"

namespace xword::board {
namespace {

using screen::HostInputCode;
using testing::SetUpGame;

using testing::boardRow;

// The ink columns of the letters A to Z, counted from the anchor.
struct InkColumns {
    // Both ends are inclusive: the letter A, with 2 and 10, spans nine columns.
    int first;
    int last;
};
// Indexed by letter minus 'A'. The values must agree with the pictures below, because the test of
// every letter in every cell checks the drawn ink against both tables; change a glyph's width in
// one and the other has to follow.
const InkColumns kInkColumns[26] = {
    {2, 10}, {2, 8}, {1, 9}, {2, 11}, {2, 8}, {2, 8},  {0, 8},  {2, 8},  {5, 7}, {2, 8}, {1, 9}, {2, 8},  {2, 10},
    {2, 10}, {1, 9}, {4, 10}, {1, 10}, {4, 10}, {2, 10}, {2, 10}, {2, 10}, {2, 10}, {2, 10}, {2, 10}, {2, 8}, {2, 10},
};

// The letters as their glyphs' pen moves draw them at scale 4, written out
// pixel by pixel: 13 rows from the top of the letter down to its base line,
// the anchor's row, and 12 columns from the anchor's column on; '#' is ink.
using LetterPicture = std::array<std::string_view, 13>;
// The index is letter minus 'A', so the order of the entries matters, not the letter named beside
// them. The outer double braces are needed because std::array wraps a plain array. Each picture
// must keep its 13 rows: a row left out would become an empty one at the bottom and shift the
// letter up from its base line.
const std::array<LetterPicture, 26> kLetterPictures = {{
    {{  // A
        "......#.....",
        ".....#.#....",
        "....#...#...",
        "...#.....#..",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#########.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
    }},
    {{  // B
        "..#####.....",
        "..#....#....",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#....#....",
        "..#####.....",
        "..#....#....",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#....#....",
        "..#####.....",
    }},
    {{  // C
        "...######...",
        "..#......#..",
        ".#.......#..",
        ".#..........",
        ".#..........",
        ".#..........",
        ".#..........",
        ".#..........",
        ".#..........",
        ".#.......#..",
        ".#.......#..",
        "..#.....#...",
        "...#####....",
    }},
    {{  // D
        "..#######...",
        "...#.....#..",
        "...#......#.",
        "...#.......#",
        "...#.......#",
        "...#.......#",
        "...#.......#",
        "...#.......#",
        "...#.......#",
        "...#.......#",
        "...#......#.",
        "...#.....#..",
        "..#######...",
    }},
    {{  // E
        "..#######...",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#####.....",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#######...",
    }},
    {{  // F
        "..#######...",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#####.....",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
        "..#.........",
    }},
    {{  // G
        "..######....",
        ".#......#...",
        "#.......#...",
        "#...........",
        "#...........",
        "#...........",
        "#...........",
        "#...#####...",
        "#...#...#...",
        "#.......#...",
        "#.......#...",
        ".#.....#....",
        "..#####.....",
    }},
    {{  // H
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#######...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
    }},
    {{  // I
        ".....###....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        ".....###....",
    }},
    {{  // J
        ".....####...",
        ".......#....",
        ".......#....",
        ".......#....",
        ".......#....",
        ".......#....",
        ".......#....",
        ".......#....",
        ".......#....",
        "..###..#....",
        "...#...#....",
        "...#...#....",
        "....###.....",
    }},
    {{  // K
        ".##......#..",
        "..#.....#...",
        "..#....#....",
        "..#...#.....",
        "..#..#......",
        "..#.#.......",
        "..####......",
        "..#...#.....",
        "..#....#....",
        "..#.....#...",
        "..#......#..",
        "..#......#..",
        ".##......#..",
    }},
    {{  // L
        "..##........",
        "..##........",
        "...#........",
        "...#........",
        "...#........",
        "...#........",
        "...#........",
        "...#........",
        "...#........",
        "...#........",
        "...#....#...",
        "..##....#...",
        "..#######...",
    }},
    {{  // M
        "..#.......#.",
        "..#.......#.",
        "..##.....##.",
        "..#.#...#.#.",
        "..#..#.#..#.",
        "..#...#...#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
    }},
    {{  // N
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..##......#.",
        "..#.#.....#.",
        "..#..#....#.",
        "..#...#...#.",
        "..#....#..#.",
        "..#.....#.#.",
        "..#......##.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
    }},
    {{  // O
        "...#####....",
        "..#.....#...",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        "..#.....#...",
        "...#####....",
    }},
    {{  // P
        "....######..",
        "....#.....#.",
        "....#.....#.",
        "....#.....#.",
        "....#.....#.",
        "....#.....#.",
        "....######..",
        "....#.......",
        "....#.......",
        "....#.......",
        "....#.......",
        "....#.......",
        "....#.......",
    }},
    {{  // Q
        "...#####....",
        "..#.....#...",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#.......#..",
        ".#..####.#..",
        ".#.#....##..",
        "..#.....##..",
        "...#####..#.",
    }},
    {{  // R
        "....######..",
        "....#.....#.",
        "....#.....#.",
        "....#.....#.",
        "....#.....#.",
        "....#.....#.",
        "....######..",
        "....##......",
        "....#.#.....",
        "....#..#....",
        "....#...#...",
        "....#....#..",
        "....#.....#.",
    }},
    {{  // S
        "....#####...",
        "...#.....#..",
        "..#.......#.",
        "..#.......#.",
        "..#.........",
        "...#........",
        "....#####...",
        ".........#..",
        "..........#.",
        "..#.......#.",
        "..#.......#.",
        "...#.....#..",
        "....#####...",
    }},
    {{  // T
        "..#########.",
        "..#...#...#.",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        ".....###....",
    }},
    {{  // U
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "...#.....#..",
        "....#####...",
    }},
    {{  // V
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "...#.....#..",
        "....#...#...",
        ".....#.#....",
        "......#.....",
    }},
    {{  // W
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "..#...#...#.",
        "..#..#.#..#.",
        "..#.#...#.#.",
        "...#.....#..",
    }},
    {{  // X
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
        "...#.....#..",
        "....#...#...",
        ".....#.#....",
        "......#.....",
        ".....#.#....",
        "....#...#...",
        "...#.....#..",
        "..#.......#.",
        "..#.......#.",
        "..#.......#.",
    }},
    {{  // Y
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "..#.....#...",
        "...#...#....",
        "....#.#.....",
        ".....#......",
        ".....#......",
        ".....#......",
        ".....#......",
        ".....#......",
        "....###.....",
    }},
    {{  // Z
        "..#########.",
        "..#.......#.",
        "..........#.",
        ".........#..",
        "........#...",
        ".......#....",
        "......#.....",
        ".....#......",
        "....#.......",
        "...#........",
        "..#.........",
        "..#.......#.",
        "..#########.",
    }},
}};

// The screen pixels of a letter drawn from the anchor pixel (x, row).
testing::PixelSet letterInk(char letter, int x, int row)
{
    // The letter must be from 'A' to 'Z'. The index is not checked, so another character would
    // read outside the table.
    const LetterPicture& picture = kLetterPictures[static_cast<std::size_t>(letter - 'A')];
    testing::PixelSet ink;
    for (std::size_t line = 0; line < picture.size(); ++line) {
        for (std::size_t column = 0; column < picture[line].size(); ++column) {
            if (picture[line][column] == '#')
                ink.insert({x + static_cast<int>(column), row - 12 + static_cast<int>(line)});
        }
    }
    return ink;
}

// The cells whose clue number ends on the column of a G's stem.
const std::set<int> kCellsWhereGTouchesTheNumber = {55, 68, 77, 78, 91, 96, 99};

// The pixels strictly inside a cell's square, between its grid lines.
struct CellBox {
    // The loops below that run from left to right and top to bottom include these bounds on
    // purpose, so that they also see a pixel that strayed onto a grid line.
    int left, right, top, bottom;  // exclusive bounds: the lines themselves
    bool inside(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

// Gives the box in screen pixels: columns are used as they are, while rows are computed in the
// game's coordinates and then converted by boardRow. Comparing a screen row with an unconverted
// one would give a wrong answer without any error.
CellBox boxOf(int cell)
{
    const puzzle::Square square = puzzle::squareOf(cell);
    const int r = square.row, c = square.column;
    // Neighbours share a grid line: with a pitch of 24, the right line of column 0 and the left
    // line of column 1 are both at 35. In column 0 and row 0 the outer line is taken one unit
    // further in, at 12 instead of 11 and at 16 instead of 15.
    return {c == 0 ? 12 : 11 + puzzle::kCellPitch * c, c == 12 ? 323 : 35 + puzzle::kCellPitch * c, r == 0 ? boardRow(16) : boardRow(15 + puzzle::kCellPitch * r),
            boardRow(39 + puzzle::kCellPitch * r)};
}

// Index into a picture stored row by row, where y is a screen row. On a screen 640 pixels wide,
// (10, 2) gives 1290. Neither coordinate is checked, so a column past the right edge would
// silently name a pixel of the next row.
std::size_t at(int x, int y)
{
    return static_cast<std::size_t>(y * screen::kScreenWidthPx + x);
}

// True when two pictures agree outside the given box (margin included).
bool sameOutside(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b, const CellBox& box)
{
    // The first picture is taken by value because it is altered here: the box is copied into it
    // from the second, row by row, and then whole pictures are compared. A difference that remains
    // must lie outside the box. Both pictures must be full screens, and the + 1 keeps the right
    // grid line in the copy.
    for (int y = box.top; y <= box.bottom; ++y)
        std::memcpy(&a[at(box.left, y)], &b[at(box.left, y)], static_cast<std::size_t>(box.right - box.left + 1));
    return a == b;
}

// Each letter draws its glyph in the colour asked for, pixel for pixel as
// written out, and nothing before the table is filled.
TEST(GlyphTable, EachLetterDrawsItsGlyph)
{
    // A fresh display for each letter, so that the blue pixels found belong to this letter alone.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(letter);
        screen::ErrorTrap trap;
        screen::Display drawn(trap);
        Letters letters(drawn);
        // drawLetter is given no position: it draws from the point plotted last, which makes this
        // call the way to set the anchor. Black on the black screen leaves no mark of its own.
        drawn.plotPoint({100, 100}, screen::kBlack);
        letters.drawLetter(std::string(1, letter), screen::kBlue);
        EXPECT_TRUE(testing::pixelsOfColour(drawn, screen::kBlue).empty()) << "before the fill";

        letters.fillGlyphTable();
        // The anchor is set again, so that this drawing does not depend on where the attempt
        // before the fill left the drawing position.
        drawn.plotPoint({100, 100}, screen::kBlack);
        letters.drawLetter(std::string(1, letter), screen::kBlue);
        EXPECT_EQ(testing::pixelsOfColour(drawn, screen::kBlue), letterInk(letter, 100, 100));
        EXPECT_EQ(testing::pixelsOfColour(drawn, screen::kBlack).size(), 640u * 480u - letterInk(letter, 100, 100).size());
    }
}

TEST(Cursor, TwoRedLinesTwoRowsBelowTheLetterAnchor)
{
    SetUpGame game;
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell) {
        game.goTo(cell);
        const int x = game.game.cursor().anchor().x;
        const int row = boardRow(game.game.cursor().anchor().y);
        // These two checks require boardRow to keep nearby rows together: no row may be skipped or
        // doubled between the letter's base line, the gap and the two cursor lines. Otherwise the
        // distances relied on in the letter tests would differ from cell to cell.
        EXPECT_EQ(boardRow(game.game.cursor().anchor().y + 1), row + 1) << cell;
        EXPECT_EQ(boardRow(game.game.cursor().anchor().y - 2), row - 2) << cell;
        const auto red = testing::gridPixelsOfColour(game.pc.display, screen::kRed);
        testing::PixelSet expected;
        // Both ends count, so a cursor is 13 columns wide and two rows high, 26 red pixels.
        // Comparing whole sets also catches a cursor left behind in the previous cell.
        for (int dx = 0; dx <= 12; ++dx) {
            expected.insert({x + dx, row});
            expected.insert({x + dx, row + 1});
        }
        EXPECT_EQ(red, expected) << cell;
        // The cursor lies inside its cell, clear of the lines.
        const CellBox box = boxOf(cell);
        // The ends of the lower line are enough here: they are the cursor's outermost points to
        // the left, right and bottom.
        EXPECT_TRUE(box.inside(x, row + 1) && box.inside(x + 12, row + 1)) << cell;
    }
}

TEST(Cursor, EraseThenDrawLeavesTheSamePicture)
{
    SetUpGame game;
    game.goTo(63);
    const auto before = game.screen();
    // A separate Letters object on the game's own display: it erases and draws at the anchor it is
    // passed, so it needs no knowledge of where the game has put its cursor.
    Letters letters(game.pc.display);
    letters.eraseCursor(game.game.cursor().anchor());
    // Checked between the two calls, since an erase that did nothing would also lead to the same
    // final picture.
    EXPECT_TRUE(testing::gridPixelsOfColour(game.pc.display, screen::kRed).empty());
    letters.drawCursor(game.game.cursor().anchor());
    EXPECT_TRUE(testing::sameScreen(game.screen(), before));
}

// Every letter in every cell: drawn at the letter anchor it stays inside the
// cell and above the cursor, 13 rows from the anchor's row up, in the ink
// columns of its glyph; Space then restores the cell exactly, except that
// a G takes one or two pixels of the clue number in seven cells.
TEST(Letters, EveryLetterInEveryCellAndErasingIt)
{
    // Held by pointer so that the whole game can be replaced when an erased G has damaged a clue
    // number.
    auto game = std::make_unique<SetUpGame>();
    std::set<int> cellsWhereAGLostPixels;
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell) {
        game->goTo(cell);
        const CellBox box = boxOf(cell);
        // The letter's anchor is one column to the right of the cursor's and two rows above it.
        // The row offset is applied in the game's coordinates, before boardRow converts it.
        const int anchorX = game->game.cursor().anchor().x + 1;
        const int anchorRow = boardRow(game->game.cursor().anchor().y - 2);
        const int cursorRow = boardRow(game->game.cursor().anchor().y);
        // The reference for this cell, with its clue number and the cursor already drawn. It
        // serves all 26 letters, so the screen has to match it again before each next letter.
        const auto empty = game->screen();
        for (int k = 0; k < 26; ++k) {
            const std::string letter(1, static_cast<char>('A' + k));
            game->press(letter);
            ASSERT_EQ(game->game.grid().contents(cell), letter);
            // Typing a letter does not move the cursor on, so the Space below acts on the same
            // cell.
            ASSERT_EQ(game->game.cursor().currentCell(), cell);
            const auto drawn = game->screen();
            // Checked first, so that the pixel loops can look at the cell's box alone without
            // missing a change elsewhere.
            ASSERT_TRUE(sameOutside(drawn, empty, box)) << letter << " in cell " << cell;

            // The minima start past the screen's far edges and the maxima before its near ones, so
            // the first changed pixel sets all four.
            int minX = 640, maxX = -1, minY = 480, maxY = -1, coveredNumber = 0;
            testing::PixelSet changed;
            for (int y = box.top; y <= box.bottom; ++y) {
                for (int x = box.left; x <= box.right; ++x) {
                    const std::uint8_t was = empty[at(x, y)], now = drawn[at(x, y)];
                    if (was == now)
                        continue;
                    changed.insert({x, y});
                    // Blue may replace only the light grey ground or the black of the clue number.
                    // A letter that ran into the red cursor would fail at the check of the old
                    // colour.
                    ASSERT_EQ(now, screen::kBlue) << letter << " in cell " << cell << " at " << x << ", " << y;
                    ASSERT_TRUE(box.inside(x, y)) << letter << " on a line of cell " << cell;
                    if (was == screen::kBlack)
                        ++coveredNumber;
                    else
                        ASSERT_EQ(was, screen::kLightGrey);
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
            ASSERT_EQ(changed, letterInk(letter[0], anchorX, anchorRow)) << letter << " in cell " << cell;
            // A blue pixel over the clue number's black only where a G meets it.
            const bool gTouches = letter == "G" && kCellsWhereGTouchesTheNumber.count(cell);
            // Tests both directions: a G must cover part of the number in the listed cells, and no
            // other letter or cell may do so.
            EXPECT_EQ(coveredNumber > 0, gTouches) << letter << " in cell " << cell;
            EXPECT_EQ(maxY, anchorRow) << letter << " in cell " << cell;       // ink on the base line
            EXPECT_EQ(minY, anchorRow - 12) << letter << " in cell " << cell;  // 12 units high, unsqueezed
            EXPECT_LT(maxY, cursorRow - 1) << letter << " in cell " << cell;   // a grey row above the cursor
            EXPECT_EQ(minX - anchorX, kInkColumns[k].first) << letter << " in cell " << cell;
            EXPECT_EQ(maxX - anchorX, kInkColumns[k].last) << letter << " in cell " << cell;

            game->press(" ");
            ASSERT_EQ(game->game.grid().contents(cell), "");
            const auto erased = game->screen();
            // The usual outcome is an exact restoration. What follows deals with the remaining
            // case, which must be a G.
            if (erased == empty)
                continue;
            ASSERT_TRUE(sameOutside(erased, empty, box)) << letter << " in cell " << cell;
            // Counts the pixels that Space did not bring back. They were black number pixels,
            // turned blue under the letter, and come out light grey because erasing repaints the
            // ground and not the number.
            int lost = 0;
            for (int y = box.top; y <= box.bottom; ++y) {
                for (int x = box.left; x <= box.right; ++x) {
                    if (erased[at(x, y)] == empty[at(x, y)])
                        continue;
                    // Only number pixels that the G had covered, now ground.
                    EXPECT_EQ(empty[at(x, y)], screen::kBlack) << letter << " in cell " << cell;
                    EXPECT_EQ(drawn[at(x, y)], screen::kBlue) << letter << " in cell " << cell;
                    EXPECT_EQ(erased[at(x, y)], screen::kLightGrey) << letter << " in cell " << cell;
                    ++lost;
                }
            }
            EXPECT_EQ(letter, "G") << "cell " << cell;
            EXPECT_GE(lost, 1);
            EXPECT_LE(lost, 2);
            // Each number pixel covered by the G is lost, and no others: if two were covered,
            // exactly two must now be grey.
            EXPECT_EQ(lost, coveredNumber) << "cell " << cell;
            cellsWhereAGLostPixels.insert(cell);
            // Put the number back for the next letter: redraw the whole board.
            game = std::make_unique<SetUpGame>();
            // A new game starts with its cursor elsewhere, so the cell has to be reached again.
            // The comparison then confirms that the reference picture still holds for the letters
            // after G.
            game->goTo(cell);
            ASSERT_TRUE(testing::sameScreen(game->screen(), empty));
        }
    }
    // Comparing the sets after the whole run catches a listed cell where nothing was lost, which
    // the checks inside the loop would pass over.
    EXPECT_EQ(cellsWhereAGLostPixels, kCellsWhereGTouchesTheNumber);
}

TEST(Letters, TypingOverALetterRepaintsTheCellFirst)
{
    // The reference: a B typed straight into the empty cell, with no earlier letter to cover.
    SetUpGame alone;
    alone.goTo(63);
    alone.press("B");

    SetUpGame over;
    over.goTo(63);
    over.press("A");
    // Without a repaint the A would show through, since its right stem stands in column 10 and a B
    // reaches only to column 8.
    over.press("B");
    EXPECT_EQ(over.game.grid().contents(63), "B");
    EXPECT_EQ(over.game.cursor().currentCell(), 63);
    EXPECT_TRUE(testing::sameScreen(over.screen(), alone.screen()));

    over.press("B");  // the same letter again: repainted and drawn again
    EXPECT_EQ(over.game.grid().contents(63), "B");
    EXPECT_TRUE(testing::sameScreen(over.screen(), alone.screen()));
    // One whole cursor, 13 columns by two rows: repainting the cell must neither wipe it out nor
    // leave a second one.
    EXPECT_EQ(testing::gridPixelsOfColour(over.pc.display, screen::kRed).size(), 26u);
}

TEST(Letters, SpaceOnAnEmptyCellChangesNothing)
{
    SetUpGame game;
    game.goTo(40);
    const auto before = game.screen();
    game.press(" ");
    // Space repaints the cell even if it holds no letter, or leaves it alone; either way the
    // number and the cursor must look as before.
    EXPECT_TRUE(testing::sameScreen(game.screen(), before));
    EXPECT_EQ(game.game.grid().contents(40), "");
    EXPECT_EQ(game.game.cursor().currentCell(), 40);
}

TEST(Letters, ALetterKeepsItsPlaceWhenTheCursorMovesOn)
{
    SetUpGame game;
    game.goTo(63);
    game.press("Q");
    const auto withLetter = game.screen();
    // Going to the next cell and back erases and redraws the cursor in both, just below the
    // letter. The picture taken before shows whether any of the letter's ink went with it.
    game.press(testing::kRightKey);
    game.press(testing::kLeftKey);
    EXPECT_EQ(game.game.cursor().currentCell(), 63);
    EXPECT_TRUE(testing::sameScreen(game.screen(), withLetter));
    EXPECT_EQ(game.game.grid().contents(63), "Q");
}

TEST(Letters, DrawLetterDrawsNothingWithoutAGlyph)
{
    SetUpGame game;
    const auto before = game.screen();
    Letters letters(game.pc.display);
    letters.fillGlyphTable();
    // An empty string, a lower case letter, the characters just after 'Z' and just before 'A', and
    // a byte that is negative where char is signed: each would give a bad table index if the range
    // were not checked.
    for (const char* text : {"", "a", "[", "@", "\xFF"}) {
        // Sets the anchor on a pixel that is light grey already. If it were not, this plot alone
        // would make the comparison with the earlier picture fail.
        game.pc.display.plotPoint({70, 33}, screen::kLightGrey);
        letters.drawLetter(text, screen::kBlue);
        EXPECT_TRUE(testing::sameScreen(game.screen(), before)) << "\"" << text << "\"";
    }
}

TEST(Letters, DrawLetterUsesTheLetterColour)
{
    SetUpGame game;
    Letters letters(game.pc.display);
    letters.fillGlyphTable();
    game.pc.display.plotPoint({70, 33}, screen::kLightGrey);
    // Magenta is passed so that the colour must come from the argument; a drawing fixed to the
    // usual blue would fail both checks below.
    letters.drawLetter("W", screen::kMagenta);
    EXPECT_FALSE(testing::pixelsOfColour(game.pc.display, screen::kMagenta).empty());
    EXPECT_TRUE(testing::gridPixelsOfColour(game.pc.display, screen::kBlue).empty());
}

// Through the main loop: the G in cell 55 takes a pixel or two of 24 and
// keeps them when erased.
TEST(Letters, AGErasedInCell55TakesPartOfItsNumber)
{
    using testing::character;
    using testing::key;
    // Four steps right and four down from the starting cell. The assertions on the current cell
    // guard this route, so a change to the grid fails there and not in the pixel checks.
    const std::vector<screen::HostInput> toCell55 = {key(HostInputCode::Right), key(HostInputCode::Right),
                                                   key(HostInputCode::Right), key(HostInputCode::Right),
                                                   key(HostInputCode::Down),  key(HostInputCode::Down),
                                                   key(HostInputCode::Down),  key(HostInputCode::Down)};
    // Two games take the same route and end with the cursor in the same cell, so their pictures
    // can differ only by what typing and erasing the G left behind.
    SetUpGame plain;
    plain.play(toCell55);
    ASSERT_EQ(plain.game.cursor().currentCell(), 55);

    SetUpGame erased;
    auto keys = toCell55;
    // The letter is sent in lower case, as a plain key press. It has to reach the board as a
    // capital, because drawLetter has no glyph for lower case and nothing would be lost.
    keys.insert(keys.end(), {character('g'), character(' ')});
    erased.play(keys);
    ASSERT_EQ(erased.game.cursor().currentCell(), 55);
    EXPECT_EQ(erased.game.grid().contents(55), "");

    const auto a = plain.screen();
    const auto b = erased.screen();
    std::vector<std::pair<int, int>> lost;
    // Scans the whole screen and not just the cell, so damage elsewhere is counted too and then
    // fails the checks on colour, number or place.
    for (int y = 0; y < screen::kScreenHeightPx; ++y) {
        for (int x = 0; x < screen::kScreenWidthPx; ++x) {
            if (a[at(x, y)] == b[at(x, y)])
                continue;
            EXPECT_EQ(a[at(x, y)], screen::kBlack);
            EXPECT_EQ(b[at(x, y)], screen::kLightGrey);
            lost.push_back({x, y});
        }
    }
    // At least one pixel must differ: an erase that restored the number completely would fail
    // here, because the loss is part of the expected behaviour.
    EXPECT_GE(lost.size(), 1u);
    EXPECT_LE(lost.size(), 2u);
    for (auto [x, y] : lost)
        EXPECT_TRUE(boxOf(55).inside(x, y));
}

}  // namespace
}  // namespace xword::board
