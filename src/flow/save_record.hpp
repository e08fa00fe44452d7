#pragma once
// The saved game as the file "xword11.sav" holds it, read from and written to
// its bytes.
//
// The file is two CR LF lines: the grid record, one character per cell in
// cell order with character 255 for an empty cell, and the cursor's cell as a
// number line (" 37 " for cell 37). Lines and numbers read as the file
// channel reads them: NUL bytes are dropped, a bare LF is no line end.

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/player_grid.hpp"

namespace xword::flow {

// The saved game's file, in the folder the game runs in.
inline constexpr std::string_view kSaveFileName = "xword11.sav";

struct SaveRecord {
    // Each cell's character, "" for character 255 and for the cells past the
    // end of a short record.
    puzzle::PlayerGrid grid;
    // The number on line 2; 0 when there is no line 2 or it is no number.
    // A damaged file may hold any number here, a cell or not.
    int cell = 0;
    // False only for a full record of empty cells: a grid saved empty. A
    // short record counts as content.
    bool hasContent = false;
};

// The saved game in a file's bytes; nothing for a file with no grid record
// (an empty file).
std::optional<SaveRecord> readSaveRecord(std::string_view bytes);

// The bytes of the file that saves `grid` with the cursor on `cell` (1 to 125).
std::string writeSaveRecord(const puzzle::PlayerGrid& grid, int cell);

}  // namespace xword::flow
