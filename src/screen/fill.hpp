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

    // What one fill paints, with what, and where it stops.
    struct Area {
        Framebuffer& framebuffer;
        Rect clip;
        int paint;
        int border;
    };

    // A painted run: pixels left..right of its row, and whether any of them
    // had another colour before.
    struct Run {
        int left, right;
        bool changed;
    };

    // Paints the run of non-border pixels through (x, y), up to the clip edges.
    static Run paintRun(const Area& area, int x, int y);
    // Paints every run of a span's row that touches the span, and pushes the
    // rows each changed run spreads to.
    void followSpan(const Area& area, const Span& span);
    // Pushes the rows a run painted from a span spreads to.
    void spreadRun(const Span& span, const Run& run);

    // The spans still to look at; kept between fills for its storage.
    std::vector<Span> spans_;
};

}  // namespace xword::screen
