#pragma once
// The puzzle's fixed 13x13 grid: black squares, cell numbering, anchors and
// clue numbers, as constant tables with pure lookups.
//
// Rows and columns count 0 to 12 from the top and from the left. A `cell
// index` (1 to 125) numbers the white squares in reading order. Positions are
// logical board coordinates (x right, y down, 640x480 plane). Lookups given an
// index outside their table return 0 ("none").

#include <array>
#include <span>
#include <string_view>

namespace xword::puzzle {

inline constexpr int kGridSize = 13;
inline constexpr int kCellCount = 125;
inline constexpr int kBlackSquareCount = 44;
inline constexpr int kClueNumberCount = 50;

// Each row, column 0 first: '#' black, '.' white.
inline constexpr std::array<std::string_view, kGridSize> kRowPictures = {
    "##....#....##", "#.....#.....#", "......#......", "...#.....#...", "...###.###...",
    "....#...#....", "###.......###", "....#...#....", "...###.###...", "...#.....#...",
    "......#......", "#.....#.....#", "##....#....##",
};

constexpr bool isBlack(int row, int column)
{
    if (row < 0 || row >= kGridSize || column < 0 || column >= kGridSize)
        return true;
    return kRowPictures[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

struct Square {
    int row = -1;
    int column = -1;
};

namespace detail {

struct GridTables {
    std::array<std::array<int, kGridSize>, kGridSize> cellAt{};  // 0 for black squares
    std::array<Square, kCellCount + 1> squareOf{};
    std::array<int, kGridSize> rowFirst{};
    std::array<int, kGridSize> rowLast{};
    std::array<std::array<int, kGridSize>, kGridSize> columnCells{};  // top to bottom, 0-terminated
    std::array<int, kGridSize> columnCount{};
    std::array<std::array<int, kGridSize>, kGridSize> clueNumberAt{};
    std::array<int, kClueNumberCount + 1> cellOfClueNumber{};
};

constexpr GridTables makeGridTables()
{
    GridTables t{};
    int cell = 0;
    int clue = 0;
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            if (isBlack(r, c))
                continue;
            ++cell;
            t.cellAt[r][c] = cell;
            t.squareOf[cell] = {r, c};
            if (t.rowFirst[r] == 0)
                t.rowFirst[r] = cell;
            t.rowLast[r] = cell;
            t.columnCells[c][t.columnCount[c]++] = cell;
            const bool startsAcross = isBlack(r, c - 1) && !isBlack(r, c + 1);
            const bool startsDown = isBlack(r - 1, c) && !isBlack(r + 1, c);
            if (startsAcross || startsDown) {
                t.clueNumberAt[r][c] = ++clue;
                t.cellOfClueNumber[clue] = cell;
            }
        }
    }
    return t;
}

inline constexpr GridTables kGrid = makeGridTables();

}  // namespace detail

constexpr bool isCell(int cell)
{
    return cell >= 1 && cell <= kCellCount;
}

// The cell index of a white square, 0 for black squares and off the grid.
constexpr int cellAt(int row, int column)
{
    if (isBlack(row, column))
        return 0;
    return detail::kGrid.cellAt[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

constexpr Square squareOf(int cell)
{
    return isCell(cell) ? detail::kGrid.squareOf[static_cast<std::size_t>(cell)] : Square{};
}

constexpr int rowFirstCell(int row)
{
    return row >= 0 && row < kGridSize ? detail::kGrid.rowFirst[static_cast<std::size_t>(row)] : 0;
}

constexpr int rowLastCell(int row)
{
    return row >= 0 && row < kGridSize ? detail::kGrid.rowLast[static_cast<std::size_t>(row)] : 0;
}

// The white cells of a column, top to bottom.
constexpr std::span<const int> columnCells(int column)
{
    if (column < 0 || column >= kGridSize)
        return {};
    const auto c = static_cast<std::size_t>(column);
    return std::span<const int>(detail::kGrid.columnCells[c].data(), static_cast<std::size_t>(detail::kGrid.columnCount[c]));
}

// The clue number printed in a square, 0 for none.
constexpr int clueNumberAt(int row, int column)
{
    if (isBlack(row, column))
        return 0;
    return detail::kGrid.clueNumberAt[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

constexpr int cellOfClueNumber(int number)
{
    return number >= 1 && number <= kClueNumberCount ? detail::kGrid.cellOfClueNumber[static_cast<std::size_t>(number)] : 0;
}

}  // namespace xword::puzzle
