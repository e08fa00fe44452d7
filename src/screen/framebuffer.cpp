// Pixels, rectangles, lines, glyphs and the scroll of the graphics picture.

#include "screen/framebuffer.hpp"

#include <cstdlib>
#include <cstring>

namespace xword::screen {

void Framebuffer::clear()
{
    pixels_.fill(0);
    changes_.markAll();
}

void Framebuffer::putPixel(long long x, long long y, int colour, const Rect& clip)
{
    if (!clip.contains(x, y))
        return;
    pixels_[static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(colour);
    changes_.markRow(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x));
}

void Framebuffer::fillRect(long long x0, long long y0, long long x1, long long y1, int colour, const Rect& clip)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    x0 = std::max<long long>(x0, clip.x1);
    y0 = std::max<long long>(y0, clip.y1);
    x1 = std::min<long long>(x1, clip.x2);
    y1 = std::min<long long>(y1, clip.y2);
    if (x0 > x1 || y0 > y1)
        return;
    for (long long y = y0; y <= y1; ++y)
        std::fill_n(&pixels_[static_cast<std::size_t>(y * kScreenWidthPx + x0)], x1 - x0 + 1, static_cast<std::uint8_t>(colour));
    changes_.markRows(static_cast<int>(y0), static_cast<int>(y1), static_cast<int>(x0), static_cast<int>(x1));
}

// The pixels are those of the usual midpoint rule: along the major axis every
// step is taken, and at step i the minor coordinate is
//   minor0 + sign * floor((2 * i * |dMinor| + |dMajor|) / (2 * |dMajor|)),
// which is exact at both ends. Being a closed form, only the steps whose major
// coordinate lies inside the clip rectangle are visited, however long the line.
void Framebuffer::drawLine(long long x0, long long y0, long long x1, long long y1, int colour, const Rect& clip)
{
    // A copy, which the pixel writes cannot touch, so that it stays in registers.
    const Rect bounds = clip;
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
    const long long low = xMajor ? bounds.x1 : bounds.y1;
    const long long high = xMajor ? bounds.x2 : bounds.y2;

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
            putPixel(a, b, colour, bounds);
        else
            putPixel(b, a, colour, bounds);
    }
}

void Framebuffer::scrollUp(int topPx, int heightPx, int distancePx)
{
    const std::size_t rowBytes = kScreenWidthPx;
    std::uint8_t* top = pixels_.data() + rowBytes * static_cast<std::size_t>(topPx);
    const std::size_t movedRows = static_cast<std::size_t>(heightPx - distancePx);
    std::memmove(top, top + rowBytes * static_cast<std::size_t>(distancePx), rowBytes * movedRows);
    std::memset(top + rowBytes * movedRows, 0, rowBytes * static_cast<std::size_t>(distancePx));
    changes_.markRows(topPx, topPx + heightPx - 1, 0, kScreenWidthPx - 1);
}

}  // namespace xword::screen
