// The grid's cells, anchors and clue numbers, and the words of each cell.

#include <gtest/gtest.h>

#include "puzzle/geometry.hpp"
#include "puzzle/grid.hpp"
#include "puzzle/moves.hpp"
#include "puzzle/words.hpp"

namespace xword::puzzle {
namespace {

TEST(Grid, RowsHoldTheirCells)
{
    // Cells are numbered from 1, row by row, over the white squares only, so each row begins one
    // after the row above ends: 8, then 9.
    const int first[] = {1, 9, 19, 31, 42, 49, 60, 67, 78, 85, 96, 108, 118};
    const int last[] = {8, 18, 30, 41, 48, 59, 66, 77, 84, 95, 107, 117, 125};
    int black = 0;
    for (int row = 0; row < kGridSize; ++row) {
        EXPECT_EQ(rowFirstCell(row), first[row]);
        EXPECT_EQ(rowLastCell(row), last[row]);
        for (int column = 0; column < kGridSize; ++column)
            black += isBlack(row, column);
    }
    // The grid has 13 * 13 = 169 squares and 125 cells, which leaves 44 black ones.
    EXPECT_EQ(black, kBlackSquareCount);
}

struct AnchorCase {
    int cell, row, column, cursorX, cursorY;
};

TEST(Grid, CellAnchors)
{
    // Columns are 24 pixels apart, starting at 21: column 10 is at 21 + 240 = 261. Rows begin at
    // 35 with the same step, but rows 7 and 12 lie one pixel lower than it gives: row 7 is at 204,
    // not 35 + 168 = 203.
    const AnchorCase cases[] = {
        {1, 0, 2, 69, 35},    {8, 0, 10, 261, 35},   {66, 6, 9, 237, 179}, {67, 7, 0, 21, 204},
        {125, 12, 10, 261, 324}, {60, 6, 3, 93, 179}, {74, 7, 9, 237, 204}, {45, 4, 6, 165, 131},
    };
    for (const AnchorCase& c : cases) {
        const Square square = squareOf(c.cell);
        EXPECT_EQ(square.row, c.row) << c.cell;
        EXPECT_EQ(square.column, c.column) << c.cell;
        EXPECT_EQ(cursorXOfColumn(square.column), c.cursorX) << c.cell;
        EXPECT_EQ(cursorYOfRow(square.row), c.cursorY) << c.cell;
        EXPECT_EQ(cellAt(c.row, c.column), c.cell);
    }
    // Numbers just outside 1 to 125 give row -1, which callers can test for.
    EXPECT_EQ(squareOf(0).row, -1);
    EXPECT_EQ(squareOf(126).row, -1);
}

TEST(Grid, ColumnsListTheirCellsTopToBottom)
{
    // Column 6 is one unbroken run from row 3 to row 9. Column 10 has a black square in row 6,
    // between cells 57 and 75, and the list simply goes on past it.
    const std::vector<int> column6 = {36, 45, 54, 63, 72, 81, 90};
    const std::vector<int> column10 = {8, 17, 28, 39, 46, 57, 75, 82, 93, 105, 116, 125};
    EXPECT_EQ(std::vector<int>(columnCells(6).begin(), columnCells(6).end()), column6);
    EXPECT_EQ(std::vector<int>(columnCells(10).begin(), columnCells(10).end()), column10);
}

TEST(Grid, ClueNumbersSitOnTheirCells)
{
    // Entry 0 is padding, so that a clue number is its own index.
    const int cellOfNumber[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  14, 18, 19, 25, 30, 31, 34,
                                36, 39, 42, 46, 49, 52, 53, 55, 56, 60, 67, 68, 69, 71, 74, 75, 76,
                                77, 78, 82, 85, 88, 89, 91, 92, 93, 96, 99, 102, 104, 108, 113, 118, 122};
    for (int number = 1; number <= kClueNumberCount; ++number) {
        const int cell = cellOfNumber[number];
        EXPECT_EQ(cellOfClueNumber(number), cell);
        EXPECT_EQ(clueNumberAt(squareOf(cell).row, squareOf(cell).column), number);
    }
    // White cells at which no word starts have no clue number, shown as 0.
    for (int cell : {45, 81, 61, 65})
        EXPECT_EQ(clueNumberAt(squareOf(cell).row, squareOf(cell).column), 0) << cell;
}

struct WordCase {
    // Words are counted from 1 in each direction, apart from the clue numbers: cell 125 is in
    // across word 29, whose clue is 50. A word of 0 means that the cell has none in that
    // direction, and its clue is then not checked.
    int cell, across, acrossClue, down, downClue;
};

TEST(Words, CellsToWordsAndClueNumbers)
{
    // Cells 45 and 81 have black squares to their left and right, so they have a down word only;
    // 61 and 65 are the same the other way round.
    const WordCase cases[] = {
        {1, 1, 1, 1, 1},     {125, 29, 50, 21, 32}, {2, 1, 1, 2, 2},     {11, 3, 9, 2, 2},
        {22, 5, 12, 2, 2},   {45, 0, 0, 13, 17},    {81, 0, 0, 13, 17},  {61, 15, 26, 0, 0},
        {65, 15, 26, 0, 0},  {63, 15, 26, 13, 17},  {104, 25, 45, 29, 46}, {44, 10, 19, 1, 1},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(wordOfCell(Direction::Across, c.cell), c.across) << c.cell;
        EXPECT_EQ(wordOfCell(Direction::Down, c.cell), c.down) << c.cell;
        if (c.across) {
            EXPECT_EQ(wordOf(Direction::Across, c.across).clueNumber, c.acrossClue) << c.cell;
        }
        if (c.down) {
            EXPECT_EQ(wordOf(Direction::Down, c.down).clueNumber, c.downClue) << c.cell;
        }
    }
}

TEST(Words, ClueNumbersOfTheWords)
{
    const int across[] = {1, 5, 9, 10, 12, 13, 15, 16, 18, 19, 20, 21, 23, 25, 26,
                          27, 30, 31, 35, 36, 37, 38, 42, 43, 45, 47, 48, 49, 50};
    const int down[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 17, 22, 23,
                        24, 25, 27, 28, 29, 32, 33, 34, 38, 39, 40, 41, 44, 46};
    int lengthTotal = 0;
    for (int word = 1; word <= kWordCount; ++word) {
        // Words count from 1 and the array from 0. The words of each direction are in order of
        // their clue numbers.
        EXPECT_EQ(wordOf(Direction::Across, word).clueNumber, across[word - 1]);
        EXPECT_EQ(wordOf(Direction::Down, word).clueNumber, down[word - 1]);
        lengthTotal += wordOf(Direction::Across, word).length + wordOf(Direction::Down, word).length;
    }
    EXPECT_EQ(lengthTotal, 2 * 125 - 4);  // every cell twice, but for the four single squares
    // The fixed size of 7 is part of the check, as the word's cells must have the same length as
    // well as the same numbers.
    const std::array<int, 7> down13 = {36, 45, 54, 63, 72, 81, 90};
    EXPECT_EQ(wordOf(Direction::Down, 13).cells, down13);
}

struct MoveCase {
    Heading heading;
    int from, to;
};

TEST(Moves, WrapWithinRowsAndColumns)
{
    // Every row's and column's edge cell wraps to the opposite edge.
    const int rightWrap[][2] = {{8, 1}, {18, 9}, {30, 19}, {41, 31}, {48, 42}, {59, 49}, {66, 60},
                                {77, 67}, {84, 78}, {95, 85}, {107, 96}, {117, 108}, {125, 118}};
    // Each pair is tried both ways, so a move and its opposite must undo each other at the edges.
    for (auto [from, to] : rightWrap) {
        EXPECT_EQ(moveTarget(from, Heading::Right), to) << from;
        EXPECT_EQ(moveTarget(to, Heading::Left), from) << to;
    }
    // Bottom cell first, then the top cell of the same column. A column need not reach the grid's
    // edge: column 6 wraps from 90 to 36.
    const int downWrap[][2] = {{96, 19}, {108, 9}, {118, 1}, {119, 2}, {120, 3}, {121, 4}, {90, 36},
                               {122, 5}, {123, 6}, {124, 7}, {125, 8}, {117, 18}, {107, 30}};
    for (auto [from, to] : downWrap) {
        EXPECT_EQ(moveTarget(from, Heading::Down), to) << from;
        EXPECT_EQ(moveTarget(to, Heading::Up), from) << to;
    }
}

TEST(Moves, PassOverBlackSquares)
{
    // Moves to the right over black squares still go to the next number, because black squares
    // have none. The down moves below skip numbers, as 22 to 52 does.
    const int right[][2] = {{4, 5}, {13, 14}, {24, 25}, {33, 34}, {38, 39}, {44, 45}, {45, 46}, {52, 53}, {55, 56},
                            {70, 71}, {73, 74}, {80, 81}, {81, 82}, {87, 88}, {92, 93}, {101, 102}, {112, 113}, {121, 122}};
    const int down[][2] = {{22, 52}, {27, 56}, {34, 61}, {35, 53}, {37, 55}, {38, 65}, {49, 67}, {50, 68}, {51, 69},
                           {57, 75}, {58, 76}, {59, 77}, {61, 88}, {65, 92}, {70, 99}, {71, 89}, {73, 91}, {74, 104}};
    for (auto [from, to] : right) {
        EXPECT_EQ(moveTarget(from, Heading::Right), to) << from;
        EXPECT_EQ(moveTarget(to, Heading::Left), from) << to;
    }
    for (auto [from, to] : down) {
        EXPECT_EQ(moveTarget(from, Heading::Down), to) << from;
        EXPECT_EQ(moveTarget(to, Heading::Up), from) << to;
    }
}

// Together with the two tests above this accounts for each move right and down. The count has to
// match exactly, so a wrong target lowers it even if the cell is in no table.
TEST(Moves, EveryOtherMoveGoesToTheNeighbouringSquare)
{
    int neighbourMoves = 0;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const Square square = squareOf(cell);
        if (cellAt(square.row, square.column + 1) == moveTarget(cell, Heading::Right))
            ++neighbourMoves;
        if (cellAt(square.row + 1, square.column) == moveTarget(cell, Heading::Down))
            ++neighbourMoves;
        // With wrapping and passing over black squares, no cell is left without another one to go
        // to.
        EXPECT_NE(moveTarget(cell, Heading::Up), cell);
        EXPECT_NE(moveTarget(cell, Heading::Left), cell);
    }
    // 250 moves right and down, less 13 + 13 wraps and 18 + 18 pass-overs.
    EXPECT_EQ(neighbourMoves, 250 - 26 - 36);
    // A number that is no cell comes back unchanged.
    EXPECT_EQ(moveTarget(0, Heading::Right), 0);
    EXPECT_EQ(moveTarget(126, Heading::Down), 126);
}

}  // namespace
}  // namespace xword::puzzle
