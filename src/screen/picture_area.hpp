#pragma once
// Where the picture stands in a host's output, and which frame pixel lies
// under a point of that output: written once for every host.
//
// A host shows each frame in the largest 4:3 area centred in its output
// (a window's surface pixels, a page's canvas box), on black. Graphics
// frames (640x480) and text-mode frames (640x400) are both stretched over
// that same area, as a VGA monitor shows its 400-line modes.

#include <optional>

#include "screen/units.hpp"

namespace xword::screen {

struct PictureArea {
    int xPx = 0;
    int yPx = 0;
    int widthPx = 0;
    int heightPx = 0;
    friend bool operator==(PictureArea, PictureArea) = default;
};

// The largest 4:3 area centred in an output of the given size.
constexpr PictureArea pictureArea(int outputWidthPx, int outputHeightPx)
{
    int widthPx = outputWidthPx;
    int heightPx = outputWidthPx * 3 / 4;
    if (heightPx > outputHeightPx) {
        heightPx = outputHeightPx;
        widthPx = outputHeightPx * 4 / 3;
    }
    return {(outputWidthPx - widthPx) / 2, (outputHeightPx - heightPx) / 2, widthPx, heightPx};
}

// The pixel of a frame of frameWidthPx x frameHeightPx, shown in the picture
// area of an output of outputWidthPx x outputHeightPx, under the output
// point (xPx, yPx) (fractions allowed: a page's coordinates have them).
// Nothing for a point on the black bars, outside the output, or when either
// size is empty.
std::optional<Pixel> framePixelAt(double xPx, double yPx, int outputWidthPx, int outputHeightPx,
                                       int frameWidthPx, int frameHeightPx);

}  // namespace xword::screen
