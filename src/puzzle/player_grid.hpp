#pragma once
// What the player has typed into the grid: for each cell index 1 to 125, ""
// when the cell is empty, else one character (during play always "A" to "Z").

#include <array>
#include <string>

#include "puzzle/grid.hpp"

namespace xword::puzzle {

class PlayerGrid {
public:
    // The contents of a cell; "" for an empty cell and for a bad cell index.
    const std::string& contents(int cell) const
    {
        return isCell(cell) ? cells_[static_cast<std::size_t>(cell)] : cells_[0];
    }

    // False, and nothing changes, for a bad cell index.
    bool setContents(int cell, std::string contents)
    {
        if (!isCell(cell))
            return false;
        cells_[static_cast<std::size_t>(cell)] = std::move(contents);
        return true;
    }

    void clear() { cells_.fill(""); }

private:
    // Entry 0 stays "": it answers for bad indexes.
    std::array<std::string, kCellCount + 1> cells_{};
};

}  // namespace xword::puzzle
