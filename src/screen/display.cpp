// The display's statements: arguments checked, then handed to its pieces.

#include "screen/display.hpp"

#include <algorithm>
#include <cmath>

#include "screen/number.hpp"

namespace xword::screen {

namespace {

bool isColour(int colour)
{
    return colour >= 0 && colour <= 15;
}

// For the statements where the colour may be left out.
bool isColourOrDefault(int colour)
{
    return isColour(colour) || colour == kDefaultColour;
}

// The graphics screen as pen strings see it: whole screen pixels, drawn in
// the framebuffer and clipped to the viewport.
class ScreenCanvas final : public PenCanvas {
public:
    ScreenCanvas(Framebuffer& framebuffer, GraphicsState& graphics, FloodFill& fill)
        : framebuffer_(framebuffer)
        , graphics_(graphics)
        , fill_(fill)
    {
    }

    Pixel lastPoint() const override { return graphics_.lastPoint(); }
    // Goes straight to the graphics state, not through Display::moveLastPoint(), so a running pen
    // string keeps its own fraction of a pixel.
    void moveLastPoint(long long x, long long y) override { graphics_.setLastPixel(x, y); }
    int drawingColour() const override { return graphics_.drawingColour(); }
    void setDrawingColour(int colour) override { graphics_.setDrawingColour(colour); }
    void drawLine(long long x0, long long y0, long long x1, long long y1, int colour) override
    {
        framebuffer_.drawLine(x0, y0, x1, y1, colour, graphics_.viewport());
    }
    void paint(Pixel seed, int paint, int border) override { fill_.paint(framebuffer_, graphics_.viewport(), seed, paint, border); }

private:
    Framebuffer& framebuffer_;
    GraphicsState& graphics_;
    FloodFill& fill_;
};

// Puts the corners of a rectangle given by any two opposite ones top left
// and bottom right.
template <typename Coordinate>
void orderCorners(Coordinate& x1, Coordinate& y1, Coordinate& x2, Coordinate& y2)
{
    // Each axis is swapped on its own: (30, 5) and (10, 40) become (10, 5) and (30, 40).
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

}  // namespace

Display::Display(ErrorTrap& trap)
    : trap_(trap)
{
}

void Display::selectGraphicsMode()
{
    mode_ = Mode::Graphics;
    framebuffer_.clear();
    graphics_ = GraphicsState{};
    text_.startGraphicsMode();
    pen_ = PenState{};
}

// The framebuffer, graphics state and pen are left as they are; selectGraphicsMode() resets them.
void Display::selectTextMode()
{
    mode_ = Mode::Text;
    text_.startTextMode();
}

bool Display::graphicsOnly()
{
    return mode_ == Mode::Graphics || trap_.fail(kIllegalFunctionCall);
}

// The pen state is kept rather than replaced, as restartPenAt() does. drawLogo() counts on this:
// it sets the word's scale once and then places the pen anew for each letter.
void Display::moveLastPoint(Point point)
{
    graphics_.setLastPoint(point);
    pen_.centreFraction();
}

// The new pen state also drops the scale and angle that earlier pen strings set, so a caller that
// changes or clears the viewport must set them again before drawing.
void Display::restartPenAt(Pixel pixel)
{
    graphics_.setLastPixel(pixel.x, pixel.y);
    pen_ = PenState{};
}

bool Display::setViewport(int x1, int y1, int x2, int y2, int fill, int border)
{
    if (!graphicsOnly())
        return false;
    // With the corners in order, the test below needs only the lower limits for the first and the
    // upper limits for the second. All tests come before the first change, so a refused call
    // leaves the old viewport in place.
    orderCorners(x1, y1, x2, y2);
    const Rect rectangle{x1, y1, x2, y2};
    const bool onScreen = x1 >= 0 && y1 >= 0 && x2 < kScreenWidthPx && y2 < kScreenHeightPx;
    if (!onScreen || x1 == x2 || y1 == y2 || !isColourOrDefault(fill) || !isColourOrDefault(border))
        return trap_.fail(kIllegalFunctionCall);

    graphics_.setViewport(rectangle);
    if (fill != kDefaultColour) {
        framebuffer_.fillRect(x1, y1, x2, y2, fill, rectangle);
        graphics_.setDrawingColour(fill);
    }
    // Comes after the fill, so that the border's colour is the drawing colour that stays when both
    // are given. Where the viewport touches the screen's edge, that side falls at -1, 640 or 480
    // and is clipped away.
    if (border != kDefaultColour) {
        // The border lies one pixel outside the viewport, on the screen only.
        framebuffer_.drawLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1, border, kWholeScreen);
        framebuffer_.drawLine(x1 - 1, y2 + 1, x2 + 1, y2 + 1, border, kWholeScreen);
        framebuffer_.drawLine(x1 - 1, y1 - 1, x1 - 1, y2 + 1, border, kWholeScreen);
        framebuffer_.drawLine(x2 + 1, y1 - 1, x2 + 1, y2 + 1, border, kWholeScreen);
        graphics_.setDrawingColour(border);
    }
    // The centre is already a screen pixel, so it must not pass through the logical conversion.
    restartPenAt(rectangle.centre());
    return true;
}

bool Display::resetViewport()
{
    if (!graphicsOnly())
        return false;
    graphics_.resetViewport();
    restartPenAt(kScreenCentre);
    return true;
}

bool Display::setLogicalWindow(double x1, double y1, double x2, double y2)
{
    if (!graphicsOnly())
        return false;
    orderCorners(x1, y1, x2, y2);
    // A NaN slips through both the ordering and the equality tests, so each bound is asked for
    // finiteness. Equal bounds would leave the window no extent to scale by.
    if (x1 == x2 || y1 == y2 || !std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return trap_.fail(kIllegalFunctionCall);
    graphics_.setLogicalWindow(x1, y1, x2, y2);
    return true;
}

bool Display::plotPoint(Point point, int colour)
{
    if (!graphicsOnly())
        return false;
    if (!isColourOrDefault(colour))
        return trap_.fail(kIllegalFunctionCall);
    // A colour left out means the text foreground, not the colour last drawn with.
    const int ink = inkOf(colour);
    // The last point moves first, and the pixel is then read back from it, so the dot and the
    // start of a following pen string are the same pixel.
    moveLastPoint(point);
    const Pixel at = graphics_.lastPoint();
    framebuffer_.putPixel(at.x, at.y, ink, graphics_.viewport());
    graphics_.setDrawingColour(ink);
    return true;
}

bool Display::drawLine(Point from, Point to, int colour, Shape shape)
{
    if (!graphicsOnly())
        return false;
    if (!isColourOrDefault(colour))
        return trap_.fail(kIllegalFunctionCall);
    const int ink = inkOf(colour);
    const Pixel a = graphics_.toPixel(from);
    const Pixel b = graphics_.toPixel(to);
    const Rect& clip = graphics_.viewport();
    switch (shape) {
    case Shape::Line:
        framebuffer_.drawLine(a.x, a.y, b.x, b.y, ink, clip);
        break;
    case Shape::Box:
        framebuffer_.drawLine(a.x, a.y, b.x, a.y, ink, clip);
        framebuffer_.drawLine(a.x, b.y, b.x, b.y, ink, clip);
        framebuffer_.drawLine(a.x, a.y, a.x, b.y, ink, clip);
        framebuffer_.drawLine(b.x, a.y, b.x, b.y, ink, clip);
        break;
    case Shape::FilledBox:
        framebuffer_.fillRect(a.x, a.y, b.x, b.y, ink, clip);
        break;
    }
    // For a box too, the second corner becomes the last point, from which drawLineFromLastPoint()
    // goes on.
    moveLastPoint(to);
    graphics_.setDrawingColour(ink);
    return true;
}

bool Display::drawLineFromLastPoint(Point offset, Point to, int colour, Shape shape)
{
    // Only the start is relative; `to` is absolute. With the last point at (100, 50), an offset of
    // (5, 0) starts the line at (105, 50). The mode check is left to drawLine().
    const Point last = graphics_.lastPointLogical();
    return drawLine({last.x + offset.x, last.y + offset.y}, to, colour, shape);
}

bool Display::floodFill(Point seed, int paint, int border)
{
    if (!graphicsOnly())
        return false;
    // The paint must be a real colour; only the border may be left out.
    if (!isColour(paint) || !isColourOrDefault(border))
        return trap_.fail(kIllegalFunctionCall);
    moveLastPoint(seed);
    graphics_.setDrawingColour(paint);
    // Without a border colour the fill is bounded by its own paint, not by the foreground as
    // inkOf() would give.
    fill_.paint(framebuffer_, graphics_.viewport(), graphics_.lastPoint(), paint, border == kDefaultColour ? paint : border);
    return true;
}

bool Display::floodFillFromLastPoint(Point offset, int paint, int border)
{
    // floodFill() makes the seed the new last point, so repeated calls step onward from one seed
    // to the next.
    const Point last = graphics_.lastPointLogical();
    return floodFill({last.x + offset.x, last.y + offset.y}, paint, border);
}

bool Display::clearViewport()
{
    if (!graphicsOnly())
        return false;
    // With no viewport set, this is a full clear, text included. Otherwise only the viewport's
    // pixels go to colour 0 and the text cursor stays where it is.
    if (!graphics_.viewportSet()) {
        clearScreen();
        return true;
    }
    const Rect& viewport = graphics_.viewport();
    framebuffer_.fillRect(viewport.x1, viewport.y1, viewport.x2, viewport.y2, 0, viewport);
    restartPenAt(viewport.centre());
    graphics_.setDrawingColour(text_.foreground());
    return true;
}

// In the graphics mode the last point goes back to the middle of the screen,
// whatever the viewport, and drawing goes back to the foreground.
void Display::clearScreen()
{
    text_.clear(mode_, framebuffer_);
    // The text mode leaves the last point, pen and drawing colour alone.
    if (mode_ == Mode::Text)
        return;
    restartPenAt(kScreenCentre);
    graphics_.setDrawingColour(text_.foreground());
}

bool Display::drawPen(std::string_view commands)
{
    if (!graphicsOnly())
        return false;
    // The canvas lives for this call only, while the pen state and variables belong to the
    // display. A scale set by one string therefore holds for the next, as when drawLogo() sends
    // the scale as a string of its own.
    ScreenCanvas canvas(framebuffer_, graphics_, fill_);
    return runPenString(commands, pen_, penVariables_, canvas) || trap_.fail(kIllegalFunctionCall);
}

std::string Display::penVariableReference(const std::int16_t& variable)
{
    return penVariables_.referenceTo(variable);
}

bool Display::setColour(int foreground)
{
    if (!isColour(foreground))
        return trap_.fail(kIllegalFunctionCall);
    // The graphics drawing colour does not change here: a pen string goes on in the old colour
    // until a point, a line or a colour command sets another.
    text_.setForeground(foreground);
    return true;
}

bool Display::setColours(int foreground, int background)
{
    // The graphics mode has no background colour.
    if (mode_ == Mode::Graphics || !isColour(foreground) || !isColour(background))
        return trap_.fail(kIllegalFunctionCall);
    text_.setColours(foreground, background);
    return true;
}

bool Display::setTextPosition(int row, int column)
{
    // The lowest row depends on the mode: row 28 is accepted in the graphics mode and refused in
    // the text mode.
    if (row < 1 || row > TextScreen::rows(mode_) || column < 1 || column > kTextColumns)
        return trap_.fail(kIllegalFunctionCall);
    text_.moveTo(row, column);
    return true;
}

// A form feed clears the screen, the graphics state with it: the text screen
// stops at one, and the display clears the screen and prints on after it.
bool Display::print(std::string_view text, LineEnd end)
{
    std::size_t printed = text_.print(text, mode_, framebuffer_);
    while (printed < text.size()) {
        clearScreen();
        // Drops the printed part and the form feed itself: for "AB", a form feed and "CD",
        // `printed` is 2, three characters go and "CD" follows on the cleared screen. A form feed
        // at the end leaves an empty text, which ends the loop.
        text.remove_prefix(printed + 1);
        printed = text_.print(text, mode_, framebuffer_);
    }
    if (end == LineEnd::Yes)
        text_.lineEnd(mode_, framebuffer_);
    return true;
}

bool Display::printNumber(int value, LineEnd end)
{
    // A number that cannot be formatted is reported as an overflow and nothing is printed, not
    // even the line end.
    const std::optional<std::string> text = formatNumber(value);
    if (!text)
        return trap_.fail(kOverflow);
    return print(*text, end);
}

bool Display::printNumberTwoColumns(int value)
{
    if (value < 0 || value > 99)
        return trap_.fail(kIllegalFunctionCall);
    // 7 becomes " 7" and 42 becomes "42", so the number keeps its width. The closing 0 is needed
    // because print() finds the length from it.
    const char text[3] = {value < 10 ? ' ' : static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10), 0};
    return print(text);
}

bool Display::printBlanks(int count)
{
    // The count wraps at the width of a row: 85 prints 5 blanks, 80 prints none, and a negative
    // count is taken as 0.
    return print(std::string(static_cast<std::size_t>(std::max(count, 0) % kTextColumns), ' '));
}

// Selecting a mode marks all of its picture changed, so a frame of the
// other mode comes changed all over. The marks of the mode not on show are
// dropped, so that they do not outlive it.
std::optional<Frame> Display::takeChangedFrame()
{
    if (!framebuffer_.changed() && !text_.changed())
        return std::nullopt;
    if (mode_ == Mode::Graphics) {
        text_.discardChanges();
        return Frame{kScreenWidthPx, kScreenHeightPx, framebuffer_.pixels(), framebuffer_.takeChanges()};
    }
    framebuffer_.takeChanges();
    return text_.takeFrame();
}

}  // namespace xword::screen
