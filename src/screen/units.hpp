#pragma once
// The units of the emulated screen, shared by the pieces of the display.
//
// - Screen pixels: (0,0) top left, x to the right, y downwards; 640x480 in
//   the graphics mode, 640x400 for the text mode's picture.
// - A screen rectangle includes both of its corners.
// - A point given to a graphics operation is a pair of doubles: logical
//   coordinates while a logical window is on, otherwise pixels counted from
//   the viewport's top-left corner.
// - Character cells are 8x16 pixels; text rows and columns count from 1.
// - Colours are palette indexes 0..15 (palette.hpp).

#include <algorithm>

#include "screen/font.hpp"
#include "screen/palette.hpp"

namespace xword::screen {

inline constexpr int kScreenWidthPx = 640;
inline constexpr int kScreenHeightPx = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kGraphicsTextRows = kScreenHeightPx / kGlyphHeightPx;
inline constexpr int kTextModeRows = 25;
inline constexpr int kTextModeHeightPx = kTextModeRows * kGlyphHeightPx;

// Colour argument meaning "the foreground colour" (or "none" for fills and borders).
inline constexpr int kDefaultColour = -1;

enum class Mode { Graphics, Text };

struct Point {
    double x = 0;
    double y = 0;
};

struct Pixel {
    int x = 0;
    int y = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

// A screen rectangle, both corners included; the whole screen unless told.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = kScreenWidthPx - 1;
    int y2 = kScreenHeightPx - 1;

    constexpr bool contains(long long x, long long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // The pixel at the middle, rounded towards the bottom right.
    constexpr Pixel centre() const { return {x1 + (x2 - x1 + 1) / 2, y1 + (y2 - y1 + 1) / 2}; }
};

inline constexpr Rect kWholeScreen{};

// Where the graphics mode starts: the last point at the middle of the screen,
// drawing in white.
inline constexpr Pixel kScreenCentre = kWholeScreen.centre();
inline constexpr int kGraphicsForeground = kWhite;

// Coordinates far outside the screen are pulled in to a range where pixel
// arithmetic cannot overflow; nothing out there is ever drawn.
inline constexpr long long kCoordinateLimit = 1LL << 24;

inline long long clampCoordinate(long long value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

}  // namespace xword::screen
