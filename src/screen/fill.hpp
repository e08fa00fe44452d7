#pragma once
// The flood fill: a scanline span stack over the framebuffer.
//
// Screen pixels (units.hpp). The fill paints up to the border colour and the
// edge of its clip rectangle (the viewport), never beyond either.

#include <vector>

#include "screen/framebuffer.hpp"

namespace xword::screen {

class FloodFill {
public:
    FloodFill() { spans_.reserve(1024); }

    // Paints the area around the seed up to the border colour and the clip
    // rectangle; a seed outside the rectangle or on the border paints nothing.
    void paint(Framebuffer& framebuffer, Rect clip, Pixel seed, int paint, int border);

private:
    // A row to look at: the pixels xLeft..xRight of row y, reached from the
    // row y - direction.
    struct Span {
        int y, xLeft, xRight, direction;
    };

    // The spans still to look at; kept between fills for its storage.
    std::vector<Span> spans_;
};

}  // namespace xword::screen
