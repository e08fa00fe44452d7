// The flood fill: a scanline span stack.

#include "screen/display.hpp"

namespace xword::screen {

bool Display::floodFill(Point seed, int paint, int border)
{
    if (!graphicsOnly())
        return false;
    if (!validColour(paint, false) || !validColour(border, true))
        return trap_.fail(kIllegalFunctionCall);
    setLastPoint(seed);
    drawingColour_ = paint;
    floodFillPixels(lastPoint_, paint, border == kDefaultColour ? paint : border);
    return true;
}

bool Display::floodFillFromLastPoint(Point offset, int paint, int border)
{
    return floodFill({lastLogical_.x + offset.x, lastLogical_.y + offset.y}, paint, border);
}

// Paints the area around the seed up to the border colour and the viewport.
//
// The horizontal run of non-border pixels through the seed is painted first.
// Each painted run spreads to the rows above and below: every non-border pixel
// there that touches the run vertically belongs to a run of its own, found by
// extending left and right up to the border or the viewport edge, and painted
// whole. A run in which no pixel changed colour spreads no further; only the
// seed's run always spreads both ways. A new run spreads back towards the row
// it came from as well, where it reaches past the run it came from, which is
// how the fill goes around corners.
//
// Runs are disjoint and only painting a run changes its pixels, so the result
// does not depend on the order in which the stack is worked off.
void Display::floodFillPixels(Pixel seed, int paint, int border)
{
    if (!viewport_.contains(seed.x, seed.y) || pixel(seed.x, seed.y) == border)
        return;

    const auto at = [this](int x, int y) -> std::uint8_t& {
        return pixels_[static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x)];
    };
    // Paints the run through (x, y) and returns its extent; `changed` tells
    // whether any of its pixels had another colour.
    const auto paintRun = [&](int x, int y, int& left, int& right) {
        left = x;
        while (left > viewport_.x1 && at(left - 1, y) != border)
            --left;
        right = x;
        while (right < viewport_.x2 && at(right + 1, y) != border)
            ++right;
        bool changed = false;
        for (int i = left; i <= right; ++i) {
            std::uint8_t& value = at(i, y);
            changed = changed || value != paint;
            value = static_cast<std::uint8_t>(paint);
        }
        return changed;
    };

    changed_ = true;
    fillStack_.clear();
    int left = 0;
    int right = 0;
    paintRun(seed.x, seed.y, left, right);
    fillStack_.push_back({seed.y - 1, left, right, -1});
    fillStack_.push_back({seed.y + 1, left, right, +1});

    while (!fillStack_.empty()) {
        const Span span = fillStack_.back();
        fillStack_.pop_back();
        if (span.y < viewport_.y1 || span.y > viewport_.y2)
            continue;
        for (int x = span.xLeft; x <= span.xRight; ++x) {
            if (at(x, span.y) == border)
                continue;
            if (paintRun(x, span.y, left, right)) {
                fillStack_.push_back({span.y + span.direction, left, right, span.direction});
                // Back towards the row it came from only where the run reaches
                // past the run it came from: within that, the row holds that
                // very run, painted already, which would spread no further.
                const int back = span.y - span.direction;
                if (left < span.xLeft)
                    fillStack_.push_back({back, left, span.xLeft - 1, -span.direction});
                if (right > span.xRight)
                    fillStack_.push_back({back, span.xRight + 1, right, -span.direction});
            }
            x = right;
        }
    }
}

}  // namespace xword::screen
