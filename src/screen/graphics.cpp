// Viewport, logical window and the last point.

#include "screen/graphics.hpp"

#include <algorithm>
#include <cmath>

namespace xword::screen {

namespace {

// The nearest pixel, halves to even; far-off values are pulled in.
long long roundToPixel(double value)
{
    // NaN compares false with 0 and so lands on the negative limit, like minus infinity.
    if (!std::isfinite(value))
        return value > 0 ? kCoordinateLimit : -kCoordinateLimit;
    const double clamped = std::clamp(value, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit));
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. Clamping first keeps the cast in
    // range.
    return static_cast<long long>(std::nearbyint(clamped));
}

}  // namespace

void GraphicsState::setViewport(const Rect& rectangle)
{
    viewport_ = rectangle;
    viewportSet_ = true;
    recomputeWindowScale();
}

void GraphicsState::resetViewport()
{
    viewport_ = kWholeScreen;
    viewportSet_ = false;
    recomputeWindowScale();
}

void GraphicsState::setLogicalWindow(double x1, double y1, double x2, double y2)
{
    windowOn_ = true;
    windowX1_ = x1;
    windowY1_ = y1;
    windowX2_ = x2;
    windowY2_ = y2;
    recomputeWindowScale();
    // The pixel stays where it is; only its logical coordinates are restated in the new window.
    lastLogical_ = toLogical(lastPoint_);
}

void GraphicsState::recomputeWindowScale()
{
    if (!windowOn_)
        return;
    // Each factor is held as a double; pixels are rounded half to even.
    scaleX_ = static_cast<double>(viewport_.x2 - viewport_.x1) / (windowX2_ - windowX1_);
    // With a viewport of rows 0..479 and a window from 0 to 1 the factor is 479, so both edges
    // land exactly on edge pixels. A window whose second edge is the smaller gives a negative
    // factor, which flips the axis.
    scaleY_ = static_cast<double>(viewport_.y2 - viewport_.y1) / (windowY2_ - windowY1_);
}

// Only the offset from the viewport's corner is rounded; the corner is added afterwards as a whole
// number.
Pixel GraphicsState::toPixel(Point point) const
{
    if (windowOn_) {
        return {static_cast<int>(viewport_.x1 + roundToPixel((point.x - windowX1_) * scaleX_)),
                static_cast<int>(viewport_.y1 + roundToPixel((point.y - windowY1_) * scaleY_))};
    }
    return {static_cast<int>(viewport_.x1 + roundToPixel(point.x)), static_cast<int>(viewport_.y1 + roundToPixel(point.y))};
}

Point GraphicsState::toLogical(Pixel pixel) const
{
    if (windowOn_)
        return {windowX1_ + (pixel.x - viewport_.x1) / scaleX_, windowY1_ + (pixel.y - viewport_.y1) / scaleY_};
    return {static_cast<double>(pixel.x - viewport_.x1), static_cast<double>(pixel.y - viewport_.y1)};
}

// Keeps the exact logical point, whereas setLastPixel() derives it from the pixel and so carries
// its rounding.
void GraphicsState::setLastPoint(Point point)
{
    lastLogical_ = point;
    lastPoint_ = toPixel(point);
}

void GraphicsState::setLastPixel(long long x, long long y)
{
    // Clamped before narrowing to int.
    lastPoint_ = {static_cast<int>(clampCoordinate(x)), static_cast<int>(clampCoordinate(y))};
    lastLogical_ = toLogical(lastPoint_);
}

}  // namespace xword::screen
