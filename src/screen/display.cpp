// Modes, viewport, logical window, points, lines and boxes.

#include <algorithm>
#include <cmath>

#include "screen/display.hpp"
#include "screen/font.hpp"

namespace xword::screen {

namespace {

// Coordinates far outside the screen are pulled in to a range where pixel
// arithmetic cannot overflow; nothing out there is ever drawn.
constexpr long long kCoordinateLimit = 1LL << 24;

long long clampCoordinate(long long value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

long long roundToPixel(double value)
{
    if (!std::isfinite(value))
        return value > 0 ? kCoordinateLimit : -kCoordinateLimit;
    const double clamped = std::clamp(value, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit));
    return static_cast<long long>(std::nearbyint(clamped));
}

}  // namespace

Display::Display(ErrorTrap& trap)
    : trap_(trap)
{
    fillStack_.reserve(1024);
    selectGraphicsMode();
}

void Display::selectGraphicsMode()
{
    mode_ = Mode::Graphics;
    pixels_.fill(0);
    viewport_ = Rect{};
    viewportSet_ = false;
    windowOn_ = false;
    foreground_ = 15;
    drawingColour_ = 15;
    textAttribute_ = 0x07;
    textRow_ = 1;
    textColumn_ = 1;
    setLastPixel(320, 240);
    resetPen();
    changed_ = true;
}

void Display::selectTextMode()
{
    mode_ = Mode::Text;
    textAttribute_ = 0x07;
    foreground_ = 7;
    cells_.fill(TextCell{' ', textAttribute_});
    textRow_ = 1;
    textColumn_ = 1;
    changed_ = true;
}

bool Display::graphicsOnly()
{
    return mode_ == Mode::Graphics || trap_.fail(kIllegalFunctionCall);
}

bool Display::validColour(int colour, bool allowDefault) const
{
    return (colour >= 0 && colour <= 15) || (allowDefault && colour == kDefaultColour);
}

void Display::resetPen()
{
    penScale_ = 4;
    penAngle_ = 0;
}

bool Display::setViewport(int x1, int y1, int x2, int y2, int fill, int border)
{
    if (!graphicsOnly())
        return false;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const bool onScreen = x1 >= 0 && y1 >= 0 && x2 < kScreenWidthPx && y2 < kScreenHeightPx;
    if (!onScreen || x1 == x2 || y1 == y2 || !validColour(fill, true) || !validColour(border, true))
        return trap_.fail(kIllegalFunctionCall);

    viewport_ = Rect{x1, y1, x2, y2};
    viewportSet_ = true;
    recomputeWindowScale();
    if (fill != kDefaultColour) {
        drawingColour_ = fill;
        fillRect(x1, y1, x2, y2, fill);
    }
    if (border != kDefaultColour) {
        // The border lies one pixel outside the viewport, on the screen only.
        const Rect clip = viewport_;
        viewport_ = Rect{};
        rasterLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1, border);
        rasterLine(x1 - 1, y2 + 1, x2 + 1, y2 + 1, border);
        rasterLine(x1 - 1, y1 - 1, x1 - 1, y2 + 1, border);
        rasterLine(x2 + 1, y1 - 1, x2 + 1, y2 + 1, border);
        viewport_ = clip;
        drawingColour_ = border;
    }
    moveToViewportCentre();
    resetPen();
    return true;
}

bool Display::resetViewport()
{
    if (!graphicsOnly())
        return false;
    viewport_ = Rect{};
    viewportSet_ = false;
    recomputeWindowScale();
    setLastPixel(320, 240);
    resetPen();
    return true;
}

bool Display::setLogicalWindow(double x1, double y1, double x2, double y2)
{
    if (!graphicsOnly())
        return false;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2 || !std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return trap_.fail(kIllegalFunctionCall);
    windowOn_ = true;
    windowX1_ = x1;
    windowY1_ = y1;
    windowX2_ = x2;
    windowY2_ = y2;
    recomputeWindowScale();
    lastLogical_ = toLogical(lastPoint_);
    return true;
}

void Display::recomputeWindowScale()
{
    if (!windowOn_)
        return;
    // Each factor is held as a double; pixels are rounded half to even.
    scaleX_ = static_cast<double>(viewport_.x2 - viewport_.x1) / (windowX2_ - windowX1_);
    scaleY_ = static_cast<double>(viewport_.y2 - viewport_.y1) / (windowY2_ - windowY1_);
}

Pixel Display::toPixel(Point point) const
{
    if (windowOn_) {
        return {static_cast<int>(viewport_.x1 + roundToPixel((point.x - windowX1_) * scaleX_)),
                static_cast<int>(viewport_.y1 + roundToPixel((point.y - windowY1_) * scaleY_))};
    }
    return {static_cast<int>(viewport_.x1 + roundToPixel(point.x)), static_cast<int>(viewport_.y1 + roundToPixel(point.y))};
}

Point Display::toLogical(Pixel pixel) const
{
    if (windowOn_) {
        return {windowX1_ + (pixel.x - viewport_.x1) / scaleX_, windowY1_ + (pixel.y - viewport_.y1) / scaleY_};
    }
    return {static_cast<double>(pixel.x - viewport_.x1), static_cast<double>(pixel.y - viewport_.y1)};
}

void Display::moveToViewportCentre()
{
    setLastPixel(viewport_.x1 + (viewport_.x2 - viewport_.x1 + 1) / 2, viewport_.y1 + (viewport_.y2 - viewport_.y1 + 1) / 2);
}

void Display::setLastPoint(Point point)
{
    lastLogical_ = point;
    lastPoint_ = toPixel(point);
    penFractionX_ = 128;
    penFractionY_ = 128;
}

void Display::setLastPixel(long long x, long long y)
{
    lastPoint_ = {static_cast<int>(clampCoordinate(x)), static_cast<int>(clampCoordinate(y))};
    lastLogical_ = toLogical(lastPoint_);
    penFractionX_ = 128;
    penFractionY_ = 128;
}

bool Display::plotPoint(Point point, int colour)
{
    if (!graphicsOnly())
        return false;
    if (!validColour(colour, true))
        return trap_.fail(kIllegalFunctionCall);
    const int ink = resolveColour(colour);
    setLastPoint(point);
    putPixel(lastPoint_.x, lastPoint_.y, ink);
    drawingColour_ = ink;
    return true;
}

bool Display::drawLine(Point from, Point to, int colour, Shape shape)
{
    if (!graphicsOnly())
        return false;
    if (!validColour(colour, true))
        return trap_.fail(kIllegalFunctionCall);
    const int ink = resolveColour(colour);
    const Pixel a = toPixel(from);
    const Pixel b = toPixel(to);
    switch (shape) {
    case Shape::Line:
        rasterLine(a.x, a.y, b.x, b.y, ink);
        break;
    case Shape::Box:
        rasterLine(a.x, a.y, b.x, a.y, ink);
        rasterLine(a.x, b.y, b.x, b.y, ink);
        rasterLine(a.x, a.y, a.x, b.y, ink);
        rasterLine(b.x, a.y, b.x, b.y, ink);
        break;
    case Shape::FilledBox:
        fillRect(a.x, a.y, b.x, b.y, ink);
        break;
    }
    setLastPoint(to);
    drawingColour_ = ink;
    return true;
}

bool Display::drawLineFromLastPoint(Point offset, Point to, int colour, Shape shape)
{
    return drawLine({lastLogical_.x + offset.x, lastLogical_.y + offset.y}, to, colour, shape);
}

bool Display::clearViewport()
{
    if (!graphicsOnly())
        return false;
    if (!viewportSet_) {
        clearScreen();
        return true;
    }
    fillRect(viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, 0);
    moveToViewportCentre();
    resetPen();
    drawingColour_ = foreground_;
    return true;
}

void Display::clearScreen()
{
    if (mode_ == Mode::Text) {
        cells_.fill(TextCell{' ', textAttribute_});
    } else {
        pixels_.fill(0);
        setLastPixel(320, 240);
        resetPen();
        drawingColour_ = foreground_;
    }
    textRow_ = 1;
    textColumn_ = 1;
    changed_ = true;
}

void Display::putPixel(long long x, long long y, int colour)
{
    if (!viewport_.contains(x, y))
        return;
    pixels_[static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(colour);
    changed_ = true;
}

void Display::fillRect(long long x0, long long y0, long long x1, long long y1, int colour)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    x0 = std::max<long long>(x0, viewport_.x1);
    y0 = std::max<long long>(y0, viewport_.y1);
    x1 = std::min<long long>(x1, viewport_.x2);
    y1 = std::min<long long>(y1, viewport_.y2);
    if (x0 > x1 || y0 > y1)
        return;
    for (long long y = y0; y <= y1; ++y)
        std::fill_n(&pixels_[static_cast<std::size_t>(y * kScreenWidthPx + x0)], x1 - x0 + 1, static_cast<std::uint8_t>(colour));
    changed_ = true;
}

// Draws the line with both end points included, clipped to the viewport.
//
// The pixels are those of the usual midpoint rule: along the major axis every
// step is taken, and at step i the minor coordinate is
//   minor0 + sign * floor((2 * i * |dMinor| + |dMajor|) / (2 * |dMajor|)),
// which is exact at both ends. Being a closed form, only the steps whose major
// coordinate lies inside the viewport are visited, however long the line.
void Display::rasterLine(long long x0, long long y0, long long x1, long long y1, int colour)
{
    x0 = clampCoordinate(x0);
    y0 = clampCoordinate(y0);
    x1 = clampCoordinate(x1);
    y1 = clampCoordinate(y1);
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorStart = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const long long low = xMajor ? viewport_.x1 : viewport_.y1;
    const long long high = xMajor ? viewport_.x2 : viewport_.y2;

    // Steps i in [0, major] whose major coordinate lies in [low, high].
    long long first = 0;
    long long last = major;
    if (majorStep > 0) {
        first = std::max(first, low - majorStart);
        last = std::min(last, high - majorStart);
    } else {
        first = std::max(first, majorStart - high);
        last = std::min(last, majorStart - low);
    }
    for (long long i = first; i <= last; ++i) {
        const long long offset = major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
        const long long a = majorStart + majorStep * i;
        const long long b = minorStart + minorStep * offset;
        if (xMajor)
            putPixel(a, b, colour);
        else
            putPixel(b, a, colour);
    }
}

std::uint8_t Display::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kScreenWidthPx || y >= kScreenHeightPx)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x)];
}

TextCell Display::textCell(int row, int column) const
{
    if (row < 1 || row > kTextModeRows || column < 1 || column > kTextColumns)
        return {};
    return cells_[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
}

Frame Display::frame()
{
    if (mode_ == Mode::Graphics)
        return {kScreenWidthPx, kScreenHeightPx, pixels_};
    for (int row = 0; row < kTextModeRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const TextCell cell = cells_[static_cast<std::size_t>(row * kTextColumns + column)];
            const std::uint8_t ink = cell.attribute & 0x0F;
            const std::uint8_t ground = (cell.attribute >> 4) & 0x07;
            for (int line = 0; line < kGlyphHeightPx; ++line) {
                std::uint8_t* out = &textPixels_[static_cast<std::size_t>((row * kGlyphHeightPx + line) * kScreenWidthPx + column * kGlyphWidthPx)];
                expandGlyphRow(cell.character, line, ink, ground, out);
            }
        }
    }
    return {kScreenWidthPx, kTextModeHeightPx, textPixels_};
}

bool Display::takeChanged()
{
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace xword::screen
