#pragma once
// The graphics mode's drawing state: viewport, logical window, last point and
// drawing colour.
//
// Units and invariants:
// - The viewport is a screen rectangle on the screen, wider and taller than
//   one pixel. It clips all graphics, and its top-left corner is the origin
//   of the points given to graphics operations.
// - While the logical window is on, points are logical coordinates that map
//   onto the viewport: the window's corners onto the viewport's, rounded half
//   to even to a pixel. Its corners are finite, x1 < x2 and y1 < y2.
// - The `last point` is kept as a screen pixel and in the form a point is
//   given in (logical while the window is on); operations relative to the
//   last point start from its logical form.
// - The default-constructed state is the one the graphics mode starts in.
//
// Arguments are checked by the caller, which reports a bad one.

#include "screen/units.hpp"

namespace xword::screen {

class GraphicsState {
public:
    const Rect& viewport() const { return viewport_; }
    // True when a viewport was set, false for the whole screen.
    bool viewportSet() const { return viewportSet_; }
    // Clips to a rectangle from now on; the logical window maps onto it.
    void setViewport(const Rect& rectangle);
    // Back to the whole screen.
    void resetViewport();

    // Maps the logical window with the given corners onto the viewport.
    void setLogicalWindow(double x1, double y1, double x2, double y2);
    // Points are viewport pixels again; the last point keeps its logical form.
    void resetLogicalWindow() { windowOn_ = false; }

    // The screen pixel of a point given to a graphics operation.
    Pixel toPixel(Point point) const;
    // The point, in the form operations take, of a screen pixel.
    Point toLogical(Pixel pixel) const;

    Pixel lastPoint() const { return lastPoint_; }
    Point lastPointLogical() const { return lastLogical_; }
    // Moves the last point to a point given to a graphics operation; its
    // logical form is kept exactly as given.
    void setLastPoint(Point point);
    // Moves the last point to a screen pixel, pulled in if far off screen.
    void setLastPixel(long long x, long long y);

    int drawingColour() const { return drawingColour_; }
    void setDrawingColour(int colour) { drawingColour_ = colour; }

private:
    void recomputeWindowScale();

    Rect viewport_ = kWholeScreen;
    bool viewportSet_ = false;

    bool windowOn_ = false;
    double windowX1_ = 0;
    double windowY1_ = 0;
    double windowX2_ = 0;
    double windowY2_ = 0;
    // Viewport pixels per logical unit along each axis.
    double scaleX_ = 1;
    double scaleY_ = 1;

    Pixel lastPoint_ = kScreenCentre;
    Point lastLogical_{kScreenCentre.x, kScreenCentre.y};
    int drawingColour_ = kGraphicsForeground;
};

}  // namespace xword::screen
