/*
 * Turns an output point into the frame pixel under it by mapping each axis on its own onto the
 * centred 4:3 area; a miss on either axis gives nothing.
 */
#include "screen/picture_area.hpp"

#include <cmath>

namespace xword::screen {

namespace {

// The frame pixel, along one axis, under an output coordinate; nothing
// outside the area.
std::optional<int> alongAxis(double outputPx, int areaStartPx, int areaLengthPx, int frameLengthPx)
{
    const double offset = outputPx - areaStartPx;
    // Written as a negation so that a NaN offset is refused too, before the cast to int.
    if (!(offset >= 0) || offset >= areaLengthPx)
        return std::nullopt;
    const auto pixel = static_cast<int>(std::floor(offset * frameLengthPx / areaLengthPx));
    // Keeps a quotient that rounds up to the frame length on the last pixel.
    return pixel < frameLengthPx ? pixel : frameLengthPx - 1;
}

}  // namespace

std::optional<Pixel> framePixelAt(double xPx, double yPx, int outputWidthPx, int outputHeightPx,
                                       int frameWidthPx, int frameHeightPx)
{
    if (outputWidthPx <= 0 || outputHeightPx <= 0 || frameWidthPx <= 0 || frameHeightPx <= 0)
        return std::nullopt;
    const PictureArea area = pictureArea(outputWidthPx, outputHeightPx);
    // A tiny output can have an empty area: 1x1 gives width 1, height 0, which would divide by
    // zero.
    if (area.widthPx <= 0 || area.heightPx <= 0)
        return std::nullopt;
    const std::optional<int> x = alongAxis(xPx, area.xPx, area.widthPx, frameWidthPx);
    const std::optional<int> y = alongAxis(yPx, area.yPx, area.heightPx, frameHeightPx);
    if (!x || !y)
        return std::nullopt;
    return Pixel{*x, *y};
}

}  // namespace xword::screen
