// The flood fill: a scanline span stack.

#include "screen/fill.hpp"

namespace xword::screen {

// The horizontal run of non-border pixels through the seed is painted first.
// Each painted run spreads to the rows above and below: every non-border pixel
// there that touches the run vertically belongs to a run of its own, found by
// extending left and right up to the border or the clip edge, and painted
// whole. A run in which no pixel changed colour spreads no further; only the
// seed's run always spreads both ways. A new run spreads back towards the row
// it came from as well, where it reaches past the run it came from, which is
// how the fill goes around corners.
//
// Runs are disjoint and only painting a run changes its pixels, so the result
// does not depend on the order in which the stack is worked off.
void FloodFill::paint(Framebuffer& framebuffer, Rect clip, Pixel seed, int paint, int border)
{
    if (!clip.contains(seed.x, seed.y) || framebuffer.pixel(seed.x, seed.y) == border)
        return;

    const auto at = [&framebuffer](int x, int y) -> std::uint8_t& { return framebuffer.at(x, y); };
    // Paints the run through (x, y) and returns its extent; `changed` tells
    // whether any of its pixels had another colour.
    const auto paintRun = [&](int x, int y, int& left, int& right) {
        left = x;
        while (left > clip.x1 && at(left - 1, y) != border)
            --left;
        right = x;
        while (right < clip.x2 && at(right + 1, y) != border)
            ++right;
        bool changed = false;
        for (int i = left; i <= right; ++i) {
            std::uint8_t& value = at(i, y);
            changed = changed || value != paint;
            value = static_cast<std::uint8_t>(paint);
        }
        framebuffer.markChanged(y, left, right);
        return changed;
    };

    spans_.clear();
    int left = 0;
    int right = 0;
    paintRun(seed.x, seed.y, left, right);
    spans_.push_back({seed.y - 1, left, right, -1});
    spans_.push_back({seed.y + 1, left, right, +1});

    while (!spans_.empty()) {
        const Span span = spans_.back();
        spans_.pop_back();
        if (span.y < clip.y1 || span.y > clip.y2)
            continue;
        for (int x = span.xLeft; x <= span.xRight; ++x) {
            if (at(x, span.y) == border)
                continue;
            if (paintRun(x, span.y, left, right)) {
                spans_.push_back({span.y + span.direction, left, right, span.direction});
                // Back towards the row it came from only where the run reaches
                // past the run it came from: within that, the row holds that
                // very run, painted already, which would spread no further.
                const int back = span.y - span.direction;
                if (left < span.xLeft)
                    spans_.push_back({back, left, span.xLeft - 1, -span.direction});
                if (right > span.xRight)
                    spans_.push_back({back, span.xRight + 1, right, -span.direction});
            }
            x = right;
        }
    }
}

}  // namespace xword::screen
