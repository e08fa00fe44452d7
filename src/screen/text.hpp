#pragma once
// The character cells of both modes: the text cursor, the text colours,
// printing, line ends and the scroll.
//
// Units and invariants:
// - Rows and columns count from 1: 80 columns, 30 rows in the graphics mode
//   and 25 in the text mode.
// - In the graphics mode the cells are the framebuffer's 8x16 squares, cell
//   (row, column) with its top-left pixel at ((column-1)*8, (row-1)*16). A
//   printed character paints its whole cell, the foreground on black, and
//   knows nothing of the viewport and the logical window.
// - In the text mode the cells are character and attribute pairs; the
//   attribute is 16 * background (0..7, no blinking) + foreground. They are
//   shown as a 640x400 picture.
// - The cursor's row is always on the screen; its column runs from 1 to 81,
//   where 81 means "past the end": the next character goes to the next line.
// - Printing on the last two rows scrolls the rows above the last one up; the
//   last row itself never scrolls.
//
// The display says which mode it is in and hands over the framebuffer to
// the operations that write cells. Arguments are checked by the caller,
// which reports a bad one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/changed_rows.hpp"
#include "screen/framebuffer.hpp"
#include "screen/host.hpp"
#include "screen/units.hpp"

namespace xword::screen {

// Light grey on black: the attribute both modes start with.
inline constexpr std::uint8_t kStartAttribute = 0x07;
// The text mode's foreground at its start, the attribute's own.
inline constexpr int kTextModeForeground = kStartAttribute & 0x0F;

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = kStartAttribute;
    friend bool operator==(TextCell, TextCell) = default;
};

class TextScreen {
public:
    // The graphics mode's start: foreground white, the start attribute, the
    // cursor at row 1, column 1. The cells are the framebuffer's.
    void startGraphicsMode();
    // The text mode's start: light grey on black, every cell blank, the
    // cursor at row 1, column 1.
    void startTextMode();

    int foreground() const { return foreground_; }
    // A new foreground; the background stays.
    void setForeground(int colour);
    // A new foreground and background, for the text mode's cells.
    void setColours(int foreground, int background);

    int row() const { return row_; }
    int column() const { return column_; }
    // The number of rows in a mode.
    static int rows(Mode mode) { return mode == Mode::Graphics ? kGraphicsTextRows : kTextModeRows; }
    void moveTo(int row, int column)
    {
        row_ = row;
        column_ = column;
    }

    // Prints text at the cursor, control characters moving the cursor, up to
    // the first form feed; returns the number of characters printed. A form
    // feed clears more than the cells (the graphics state too), so the
    // display clears the screen for it and prints on after it.
    std::size_t print(std::string_view text, Mode mode, Framebuffer& framebuffer);
    // Moves the cursor to column 1 of the next row, scrolling on the last rows.
    void lineEnd(Mode mode, Framebuffer& framebuffer);
    // Blanks every cell of the mode (in the graphics mode the whole picture)
    // and puts the cursor at row 1, column 1.
    void clear(Mode mode, Framebuffer& framebuffer);

    // A cell of the text mode; a blank one off the screen.
    TextCell cell(int row, int column) const;
    // True when a text-mode cell was written since the last takeFrame().
    bool changed() const { return changes_.any(); }
    // The text mode's cells as a 640x400 picture, with the rectangles of the
    // cells written since the last call.
    Frame takeFrame();
    // Forgets which cells were written, as the graphics mode shows none.
    void discardChanges() { changes_.take(); }

private:
    void home();
    void writeCharacter(std::uint8_t character, Mode mode, Framebuffer& framebuffer);
    void scroll(Mode mode, Framebuffer& framebuffer);
    TextCell& cellAt(int row, int column);
    // Marks the block of cells between two corners as changed.
    void markCells(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // Draws the picture of the cells under a rectangle of it.
    void drawCells(const FrameRect& area);

    std::array<TextCell, kTextColumns * kTextModeRows> cells_{};
    // Made at the text mode's first picture: a game that never leaves the
    // graphics mode needs none.
    std::vector<std::uint8_t> textPixels_;
    ChangedRows changes_{kScreenWidthPx, kTextModeHeightPx, StartChanged::No};

    int foreground_ = kGraphicsForeground;
    std::uint8_t attribute_ = kStartAttribute;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace xword::screen
