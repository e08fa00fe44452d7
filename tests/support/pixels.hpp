#pragma once
// Reading what the player sees: the one set of helpers for every kind of
// screen a test holds, the emulated display itself or a Picture of a
// presented frame or of a snapshot. A screen is anything with pixel(x, y)
// giving colour indexes.

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/geometry.hpp"
#include "screen/display.hpp"
#include "screen/font.hpp"

namespace xword::testing {

using PixelSet = std::set<std::pair<int, int>>;

// Screen row of a logical y in the board viewport: 59 + round(420 y / 479),
// worked out here from the two areas' rows, apart from the display's own
// mapping.
inline int boardRow(double y)
{
    const double rows = puzzle::kBoardViewportBottomPx - puzzle::kBoardViewportTopPx;
    return puzzle::kBoardViewportTopPx + static_cast<int>(std::nearbyint(rows * y / puzzle::kLogicalCorner.y));
}

// Screen row of a logical y in the header band: round(55 y / 479).
inline int headerRow(double y)
{
    const double rows = puzzle::kHeaderBandBottomPx - puzzle::kHeaderBandTopPx;
    return puzzle::kHeaderBandTopPx + static_cast<int>(std::nearbyint(rows * y / puzzle::kLogicalCorner.y));
}

// The height of a screen in pixels: the display's graphics screen, or a
// picture's own.
inline int screenHeightOf(const screen::Display&)
{
    return screen::kScreenHeightPx;
}

template <class Screen>
int screenHeightOf(const Screen& picture)
{
    return picture.heightPx;
}

// A copy of the whole framebuffer, for comparing two pictures.
inline std::vector<std::uint8_t> screenOf(const screen::Display& display)
{
    const auto pixels = display.pixels();
    return {pixels.begin(), pixels.end()};
}

// Every pixel of the whole screen that has the given colour.
template <class Screen>
PixelSet pixelsOfColour(const Screen& display, int colour)
{
    PixelSet result;
    for (int y = 0; y < screenHeightOf(display); ++y)
        for (int x = 0; x < screen::kScreenWidthPx; ++x)
            if (display.pixel(x, y) == colour)
                result.insert({x, y});
    return result;
}

// How many pixels of the rectangle (x1,y1)-(x2,y2), corners included, have `colour`.
template <class Screen>
int countOfColour(const Screen& display, int colour, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += display.pixel(x, y) == colour;
    return n;
}

// The pixels of the given colour inside a screen rectangle, corners included.
template <class Screen>
PixelSet pixelsOfColourIn(const Screen& display, int colour, int x1, int y1, int x2, int y2)
{
    PixelSet result;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (display.pixel(x, y) == colour)
                result.insert({x, y});
    return result;
}

// The pixels of the given colour on the grid, inside its outer frame: the
// cursor and the letters, away from the red logo and caption.
template <class Screen>
PixelSet gridPixelsOfColour(const Screen& display, int colour)
{
    return pixelsOfColourIn(display, colour, 11, 72, 324, 347);
}

// The colours found in the screen rectangle (x1, y1)-(x2, y2), corners included.
template <class Screen>
std::set<int> coloursIn(const Screen& display, int x1, int y1, int x2, int y2)
{
    std::set<int> result;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            result.insert(display.pixel(x, y));
    return result;
}

// The colours of the character cells from (row, column) on, `length` cells.
template <class Screen>
std::set<int> coloursOfCells(const Screen& display, int row, int column, int length)
{
    return coloursIn(display, (column - 1) * 8, (row - 1) * 16, (column - 1 + length) * 8 - 1, row * 16 - 1);
}

// True when the 8x16 cell at (row, column) shows `character` in `ink` on black.
template <class Screen>
bool cellShows(const Screen& display, int row, int column, unsigned char character, int ink)
{
    for (int line = 0; line < 16; ++line) {
        const std::uint8_t bits = screen::glyphRow(character, line);
        for (int bit = 0; bit < 8; ++bit) {
            const int expected = (bits & (0x80 >> bit)) ? ink : 0;
            if (display.pixel((column - 1) * 8 + bit, (row - 1) * 16 + line) != expected)
                return false;
        }
    }
    return true;
}

// The text shown from (row, column) on in `ink`, read back cell by cell;
// '?' for a cell that shows no character in that colour.
template <class Screen>
std::string textAt(const Screen& display, int row, int column, int length, int ink)
{
    std::string text;
    for (int i = 0; i < length; ++i) {
        char found = '?';
        for (int code = 32; code < 256; ++code) {
            if (cellShows(display, row, column + i, static_cast<unsigned char>(code), ink)) {
                found = static_cast<char>(code);
                break;
            }
        }
        text += found;
    }
    return text;
}

}  // namespace xword::testing
