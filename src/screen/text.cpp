// Character cells: colours, the cursor, print and its line ends, the scroll.

#include "screen/text.hpp"

#include <algorithm>

#include "screen/font.hpp"

namespace xword::screen {

void TextScreen::startGraphicsMode()
{
    // drawGlyph takes foreground_, while text-mode cells take attribute_, so both are set.
    foreground_ = kGraphicsForeground;
    attribute_ = kStartAttribute;
    home();
}

void TextScreen::startTextMode()
{
    foreground_ = kTextModeForeground;
    attribute_ = kStartAttribute;
    // Follows the attribute's reset, since the blanks carry it.
    cells_.fill(TextCell{' ', attribute_});
    changes_.markAll();
    home();
}

void TextScreen::setForeground(int colour)
{
    foreground_ = colour;
    // Keeps background bits 4 to 6: attribute 0x17 with colour 14 becomes 0x1E. A colour above 15
    // would spill into them.
    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | colour);
}

void TextScreen::setColours(int foreground, int background)
{
    foreground_ = foreground;
    attribute_ = static_cast<std::uint8_t>(16 * (background & 7) + foreground);
}

void TextScreen::home()
{
    moveTo(1, 1);
}

// The result is also the index of the form feed that stopped the run, so the caller resumes one
// past it; text.size() means nothing is left. Control characters count as printed.
std::size_t TextScreen::print(std::string_view text, Mode mode, Framebuffer& framebuffer)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto code = static_cast<std::uint8_t>(text[index]);
        switch (code) {
        case 7:  // bell: silent
            break;
        case 9:  // tab: blanks up to the next column 8k + 1
            // Writes at least one blank: from column 1 the cursor goes to 9, from 9 to 17. From 73
            // it stops at 81, leaving the wrap to the next character.
            do
                writeCharacter(' ', mode, framebuffer);
            while ((column_ - 1) % 8 != 0 && column_ <= kTextColumns);
            break;
        // Each of the two codes ends a line, so a 13, 10 pair moves down twice.
        case 10:
        case 13:
            lineEnd(mode, framebuffer);
            break;
        case 11:
            home();
            break;
        case 12:
            return index;
        case 28:
            // From column 81 this steps back to 80.
            column_ = std::min(column_ + 1, kTextColumns);
            break;
        case 29:
            column_ = std::max(column_ - 1, 1);
            break;
        case 30:
            row_ = std::max(row_ - 1, 1);
            break;
        case 31:
            // Can reach the last row, and does not scroll there, unlike a line end.
            row_ = std::min(row_ + 1, rows(mode));
            break;
        default:
            writeCharacter(code, mode, framebuffer);
            break;
        }
    }
    return text.size();
}

// Writes one character at the cursor and advances it. A character that would
// go past column 80 first moves to column 1 of the next row.
void TextScreen::writeCharacter(std::uint8_t character, Mode mode, Framebuffer& framebuffer)
{
    // Wrapping waits for the next character, so 80 characters followed by a line end move down one
    // row, not two.
    if (column_ > kTextColumns)
        lineEnd(mode, framebuffer);
    const int row = row_;
    const int column = column_;
    ++column_;
    if (mode == Mode::Text) {
        cellAt(row, column) = TextCell{character, attribute_};
        markCells(row, column, row, column);
        return;
    }
    framebuffer.drawGlyph(character, {(column - 1) * kGlyphWidthPx, (row - 1) * kGlyphHeightPx},
                           static_cast<std::uint8_t>(foreground_));
}

// On the last two rows the rows above the last one scroll up instead and the
// cursor stays on the row before the last.
void TextScreen::lineEnd(Mode mode, Framebuffer& framebuffer)
{
    const int lastRow = rows(mode);
    column_ = 1;
    // With 25 rows, a line end on row 24 or 25 scrolls and leaves the cursor on 24.
    if (row_ >= lastRow - 1) {
        scroll(mode, framebuffer);
        row_ = lastRow - 1;
        return;
    }
    ++row_;
}

// Rows 2 up to the one before the last move up a row; the row before the last
// turns blank.
void TextScreen::scroll(Mode mode, Framebuffer& framebuffer)
{
    if (mode == Mode::Text) {
        const std::size_t rowCells = kTextColumns;
        // The ranges overlap, which a forward copy allows because the destination starts before
        // the source. Rows 2 to 24 land on 1 to 23; row 25 is left out.
        std::copy(cells_.begin() + rowCells, cells_.begin() + rowCells * (kTextModeRows - 1), cells_.begin());
        // The blank row takes the current colours, not the start attribute.
        std::fill_n(cells_.begin() + rowCells * (kTextModeRows - 2), rowCells, TextCell{' ', attribute_});
        markCells(1, 1, kTextModeRows - 1, kTextColumns);
        return;
    }
    // Of 30 rows the top 29 take part, so the last row's pixels stay put.
    framebuffer.scrollUp(0, (kGraphicsTextRows - 1) * kGlyphHeightPx, kGlyphHeightPx);
}

// Takes in the last row, which scrolling spares, and keeps the current colours.
void TextScreen::clear(Mode mode, Framebuffer& framebuffer)
{
    if (mode == Mode::Text) {
        cells_.fill(TextCell{' ', attribute_});
        changes_.markAll();
    } else {
        framebuffer.clear();
    }
    home();
}

// Unchecked: the row and column must be on the screen, which writeCharacter ensures for the column
// by wrapping 81 first.
TextCell& TextScreen::cellAt(int row, int column)
{
    return cells_[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
}

TextCell TextScreen::cell(int row, int column) const
{
    if (row < 1 || row > kTextModeRows || column < 1 || column > kTextColumns)
        return {};
    return cells_[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
}

// Corners are inclusive, hence the -1 on the far edges: cell (2, 3) alone marks pixel rows 16 to
// 31 and columns 16 to 23.
void TextScreen::markCells(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    changes_.markRows((firstRow - 1) * kGlyphHeightPx, lastRow * kGlyphHeightPx - 1,
                      (firstColumn - 1) * kGlyphWidthPx, lastColumn * kGlyphWidthPx - 1);
}

// Changed areas are whole cells, so each cell under one is drawn whole.
void TextScreen::drawCells(const FrameRect& area)
{
    // Rows and columns count from 0 here, unlike in cellAt. The -1 keeps the far edge inside: y 16
    // with height 32 covers rows 1 and 2, not 3.
    const int firstRow = area.yPx / kGlyphHeightPx;
    const int lastRow = (area.yPx + area.heightPx - 1) / kGlyphHeightPx;
    const int firstColumn = area.xPx / kGlyphWidthPx;
    const int lastColumn = (area.xPx + area.widthPx - 1) / kGlyphWidthPx;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const TextCell cell = cells_[static_cast<std::size_t>(row * kTextColumns + column)];
            const auto ink = static_cast<std::uint8_t>(cell.attribute & 0x0F);
            const auto ground = static_cast<std::uint8_t>((cell.attribute >> 4) & 0x07);
            for (int line = 0; line < kGlyphHeightPx; ++line) {
                std::uint8_t* out = &textPixels_[static_cast<std::size_t>((row * kGlyphHeightPx + line) * kScreenWidthPx + column * kGlyphWidthPx)];
                expandGlyphRow(cell.character, line, ink, ground, out);
            }
        }
    }
}

Frame TextScreen::takeFrame()
{
    // The new buffer holds no picture yet, so everything is marked before take() collects the
    // changes; otherwise cells written earlier and already taken, or never marked, would be
    // missing.
    if (textPixels_.empty()) {
        textPixels_.resize(static_cast<std::size_t>(kScreenWidthPx) * kTextModeHeightPx);
        changes_.markAll();
    }
    const std::span<const FrameRect> changed = changes_.take();
    // Pixels outside these rectangles remain from earlier calls, so a cell written without
    // markCells would keep its old picture.
    for (const FrameRect& area : changed)
        drawCells(area);
    return {kScreenWidthPx, kTextModeHeightPx, textPixels_, changed};
}

}  // namespace xword::screen
