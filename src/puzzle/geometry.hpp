#pragma once
// The board's geometry, named once for the code that draws the board and for
// the tests that look at it.
//
// Units: logical board coordinates unless a name ends in Px (screen pixels)
// or says it is a text row or column (from 1). The header band and the board
// viewport both carry the logical 640x480 plane, x to the right and y
// downwards; in the board viewport x maps one to one onto screen pixels and
// y is squeezed into the viewport's 421 rows.

#include "puzzle/grid.hpp"
#include "screen/units.hpp"

namespace xword::puzzle {

// A point of the logical plane with whole coordinates.
struct BoardPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(BoardPoint, BoardPoint) = default;

    constexpr screen::Point logical() const { return {static_cast<double>(x), static_cast<double>(y)}; }
};

// --- The two drawing areas, in screen pixels, both corners included.

inline constexpr int kHeaderBandTopPx = 0;
inline constexpr int kHeaderBandBottomPx = 55;
inline constexpr int kBoardViewportTopPx = 59;
inline constexpr int kBoardViewportBottomPx = 479;
// The logical window that both areas carry: (0, 0) to this corner.
inline constexpr BoardPoint kLogicalCorner{639, 479};

// --- The grid.

// Side of a square: the distance between two grid lines.
inline constexpr int kCellPitch = 24;

// The double frame around the grid.
inline constexpr BoardPoint kOuterFrameTopLeft{11, 15};
inline constexpr BoardPoint kOuterFrameBottomRight{324, 328};
inline constexpr BoardPoint kInnerFrameTopLeft{12, 16};
inline constexpr BoardPoint kInnerFrameBottomRight{323, 327};
// The grid lines inside the frame. The vertical lines stop at x = 299, so
// the frame alone draws the right edge; the thirteenth horizontal line lies
// on the inner frame's bottom.
inline constexpr int kFirstVerticalLineX = 35;
inline constexpr int kLastVerticalLineX = 299;
inline constexpr int kFirstHorizontalLineY = 39;
inline constexpr int kLastHorizontalLineY = 327;

// Cursor y of each grid row; the step from row 6 to row 7 is 25 units.
inline constexpr std::array<int, kGridSize> kCursorY = {35, 59, 83, 107, 131, 155, 179, 204, 228, 252, 276, 300, 324};

// Cursor anchor x of a grid column: where the cursor underline begins.
constexpr int cursorXOfColumn(int column)
{
    return 21 + kCellPitch * column;
}

// Cursor anchor y of a grid row, 0 off the grid.
constexpr int cursorYOfRow(int row)
{
    return row >= 0 && row < kGridSize ? kCursorY[static_cast<std::size_t>(row)] : 0;
}

// The cursor anchor of a cell: the left end of its upper underline. A bad
// cell index has none ({0, 0}).
constexpr BoardPoint cursorAnchor(int cell)
{
    if (!isCell(cell))
        return {};
    const Square square = squareOf(cell);
    return {cursorXOfColumn(square.column), cursorYOfRow(square.row)};
}

// Cell 1's cursor anchor, where the cursor stands before play starts.
inline constexpr BoardPoint kFirstCellAnchor{69, 35};
static_assert(cursorAnchor(1) == kFirstCellAnchor);

// The cursor underline: two lines of 13 pixels, on the anchor's row and the
// row below.
inline constexpr int kCursorLengthPx = 13;

// The letter anchor, where a letter's glyph begins (its bottom left corner):
// one unit right of the cursor anchor and two above it.
constexpr BoardPoint letterAnchor(BoardPoint cursor)
{
    return {cursor.x + 1, cursor.y - 2};
}

// A point of the cell's interior just above the cursor line, at the cursor
// anchor's x, from which a whole cell is repainted up to its black border.
constexpr BoardPoint cellInterior(BoardPoint cursor)
{
    return {cursor.x, cursor.y - 2};
}

// Fill seed of a black square: three units right of and below its top-left
// line crossing.
constexpr int blackSquareSeedX(int column)
{
    return 14 + kCellPitch * column;
}

constexpr int blackSquareSeedY(int row)
{
    return 18 + kCellPitch * row;
}

// --- Pointing at the grid.

// The screen row on which the board viewport draws logical y: the viewport's
// 421 rows carry y 0..479, rounded to the nearest row (never a half here).
constexpr int boardRowPx(int logicalY)
{
    constexpr int span = kBoardViewportBottomPx - kBoardViewportTopPx;  // 420
    return kBoardViewportTopPx + (2 * logicalY * span + kLogicalCorner.y) / (2 * kLogicalCorner.y);
}

// The white cell whose square holds the screen pixel (xPx, yPx), 0 for none:
// pixels on a grid line or the frame, in a black square or off the grid
// belong to no cell. A square lies strictly between its grid lines as they
// are drawn: x one to one, y through the board viewport.
constexpr int cellAtScreenPixel(int xPx, int yPx)
{
    const int leftLine = kOuterFrameTopLeft.x;  // column c lies between leftLine + 24c and leftLine + 24(c + 1)
    const int topLine = kOuterFrameTopLeft.y;
    if (xPx <= kInnerFrameTopLeft.x || xPx >= kInnerFrameBottomRight.x)
        return 0;
    if (yPx <= boardRowPx(kInnerFrameTopLeft.y) || yPx >= boardRowPx(kInnerFrameBottomRight.y))
        return 0;
    const int offsetX = xPx - leftLine;
    if (offsetX % kCellPitch == 0)
        return 0;
    const int column = offsetX / kCellPitch;
    for (int row = 0; row < kGridSize; ++row) {
        const int top = boardRowPx(topLine + kCellPitch * row);
        const int bottom = boardRowPx(topLine + kCellPitch * (row + 1));
        if (yPx > top && yPx < bottom)
            return cellAt(row, column);
    }
    return 0;
}

}  // namespace xword::puzzle
