#pragma once
// The graphics mode's picture: 640x480 colour indexes.
//
// Units and invariants:
// - Screen pixels (units.hpp); every stored value is a colour 0..15.
// - Every drawing operation takes the rectangle it is clipped to and writes
//   no pixel outside it; coordinates may lie anywhere, even far off screen.
// - Every write marks the pixels it wrote as changed (changed_rows.hpp);
//   the marks are lowered only by takeChanges(). The picture starts black,
//   all of it changed.

#include <array>
#include <cstdint>
#include <span>

#include "screen/changed_rows.hpp"
#include "screen/font.hpp"
#include "screen/units.hpp"

namespace xword::screen {

class Framebuffer {
public:
    // The colour at a screen pixel; 0 off the screen.
    std::uint8_t pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= kScreenWidthPx || y >= kScreenHeightPx)
            return 0;
        return pixels_[static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x)];
    }
    std::span<const std::uint8_t> pixels() const { return pixels_; }

    // The pixel at a point on the screen, for painters that work a run at a
    // time; they mark what they change themselves.
    std::uint8_t& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x)]; }

    // Paints the whole screen black.
    void clear();
    // Sets one pixel if it lies in the clip rectangle.
    void putPixel(long long x, long long y, int colour, const Rect& clip);
    // Fills the rectangle between two corners (in either order), clipped.
    void fillRect(long long x0, long long y0, long long x1, long long y1, int colour, const Rect& clip);
    // Draws a line with both end points included, clipped.
    void drawLine(long long x0, long long y0, long long x1, long long y1, int colour, const Rect& clip);
    // Writes an 8x16 glyph, `ink` on black, with its top-left corner at a
    // pixel; the cell lies wholly on the screen. (Inline: every printed
    // character of the graphics mode comes here.)
    void drawGlyph(std::uint8_t character, Pixel topLeft, std::uint8_t ink)
    {
        for (int line = 0; line < kGlyphHeightPx; ++line)
            expandGlyphRow(character, line, ink, 0, &at(topLeft.x, topLeft.y + line));
        changes_.markRows(topLeft.y, topLeft.y + kGlyphHeightPx - 1, topLeft.x, topLeft.x + kGlyphWidthPx - 1);
    }
    // Moves the band of `heightPx` rows from row `topPx` up by `distancePx`
    // rows; the rows it leaves at the bottom of the band turn black.
    void scrollUp(int topPx, int heightPx, int distancePx);

    // Marks the pixels x0..x1 of row y as changed.
    void markChanged(int y, int x0, int x1) { changes_.markRow(y, x0, x1); }
    // True when anything was written since the last takeChanges().
    bool changed() const { return changes_.any(); }
    // Rectangles covering everything written since the last call.
    std::span<const FrameRect> takeChanges() { return changes_.take(); }

private:
    std::array<std::uint8_t, kScreenWidthPx * kScreenHeightPx> pixels_{};
    ChangedRows changes_{kScreenWidthPx, kScreenHeightPx, StartChanged::Yes};
};

}  // namespace xword::screen
