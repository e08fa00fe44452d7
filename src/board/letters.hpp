#pragma once
// The player's letters as blue vector glyphs, and the red cursor underline.
//
// Anchors are logical board coordinates: a cell's cursor anchor is where its
// underline begins (puzzle/geometry.hpp).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle/geometry.hpp"
#include "screen/display.hpp"

namespace xword::board {

class Letters {
public:
    explicit Letters(screen::Display& display)
        : display_(display)
    {
    }
    Letters(const Letters&) = delete;
    Letters& operator=(const Letters&) = delete;

    // Every glyph "", as before the table is filled.
    void clearGlyphTable() { glyphTable_.fill(""); }
    // The pen strings of "A" to "Z".
    void fillGlyphTable();

    // Draws a letter from the pen position in a colour; nothing for "" or
    // for a character without a glyph.
    void drawLetter(std::string_view letter, int colour);

    // The cursor underline at a cursor anchor, in red; erasing draws it in
    // the cell's grey.
    void drawCursor(puzzle::BoardPoint anchor);
    void eraseCursor(puzzle::BoardPoint anchor);

    // Repaints the cell of a cursor anchor from its letter anchor up to black,
    // which takes its letter away, then draws the cursor again.
    void eraseCell(puzzle::BoardPoint anchor);

private:
    void drawCursorLines(puzzle::BoardPoint anchor, int colour);

    screen::Display& display_;
    // Entry k (1..26) is the pen string of the letter with code 64 + k.
    std::array<std::string, 27> glyphTable_{};
    // The glyphs take their colour from this variable through a reference.
    std::int16_t letterColour_ = 0;
};

}  // namespace xword::board
