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

    const Area area{framebuffer, clip, paint, border};
    spans_.clear();
    const Run seedRun = paintRun(area, seed.x, seed.y);
    spans_.push_back({seed.y - 1, seedRun.left, seedRun.right, -1});
    spans_.push_back({seed.y + 1, seedRun.left, seedRun.right, +1});
    while (!spans_.empty()) {
        const Span span = spans_.back();
        spans_.pop_back();
        followSpan(area, span);
    }
}

FloodFill::Run FloodFill::paintRun(const Area& area, int x, int y)
{
    Framebuffer& framebuffer = area.framebuffer;
    Run run{x, x, false};
    while (run.left > area.clip.x1 && framebuffer.at(run.left - 1, y) != area.border)
        --run.left;
    while (run.right < area.clip.x2 && framebuffer.at(run.right + 1, y) != area.border)
        ++run.right;
    for (int i = run.left; i <= run.right; ++i) {
        std::uint8_t& value = framebuffer.at(i, y);
        run.changed = run.changed || value != area.paint;
        value = static_cast<std::uint8_t>(area.paint);
    }
    framebuffer.markChanged(y, run.left, run.right);
    return run;
}

void FloodFill::followSpan(const Area& area, const Span& span)
{
    if (span.y < area.clip.y1 || span.y > area.clip.y2)
        return;
    for (int x = span.xLeft; x <= span.xRight; ++x) {
        if (area.framebuffer.at(x, span.y) == area.border)
            continue;
        const Run run = paintRun(area, x, span.y);
        if (run.changed)
            spreadRun(span, run);
        x = run.right;
    }
}

void FloodFill::spreadRun(const Span& span, const Run& run)
{
    spans_.push_back({span.y + span.direction, run.left, run.right, span.direction});
    // Back towards the row it came from only where the run reaches past the
    // run it came from: within that, the row holds that very run, painted
    // already, which would spread no further.
    const int back = span.y - span.direction;
    if (run.left < span.xLeft)
        spans_.push_back({back, run.left, span.xLeft - 1, -span.direction});
    if (run.right > span.xRight)
        spans_.push_back({back, span.xRight + 1, run.right, -span.direction});
}

}  // namespace xword::screen
