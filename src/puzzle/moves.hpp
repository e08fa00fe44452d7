#pragma once
// Targets of the four cursor moves: the next white square in the direction,
// passing over black squares and wrapping within the row or column.

#include "puzzle/grid.hpp"

namespace xword::puzzle {

enum class Heading { Up, Down, Left, Right };

// The cell a move from `cell` arrives at; `cell` itself for a bad index.
constexpr int moveTarget(int cell, Heading heading)
{
    if (!isCell(cell))
        return cell;
    const Square square = squareOf(cell);
    const int stepRow = heading == Heading::Up ? -1 : heading == Heading::Down ? 1 : 0;
    const int stepColumn = heading == Heading::Left ? -1 : heading == Heading::Right ? 1 : 0;
    int row = square.row;
    int column = square.column;
    for (int step = 0; step < kGridSize; ++step) {
        row = (row + stepRow + kGridSize) % kGridSize;
        column = (column + stepColumn + kGridSize) % kGridSize;
        if (const int target = cellAt(row, column); target != 0)
            return target;
    }
    return cell;
}

}  // namespace xword::puzzle
