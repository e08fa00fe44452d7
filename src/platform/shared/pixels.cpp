/*
 * Turns frames of 4-bit colour indexes into 32-bit pixels by table lookup. Both tables are built
 * at compile time from the one screen palette, so converting a pixel costs a mask and a load. The
 * public conversions differ only in the table and rectangle they hand to one shared loop, which
 * trusts its caller for sizes; isShowable holds the test a frame can be put to beforehand.
 */
#include "platform/shared/pixels.hpp"

#include <array>
#include <cassert>
#include <cstddef>

#include "screen/palette.hpp"
#include "screen/units.hpp"

namespace xword::platform {

namespace {

constexpr std::array<std::uint32_t, 16> makeOpaquePalette()
{
    std::array<std::uint32_t, 16> opaque{};
    for (std::size_t index = 0; index < opaque.size(); ++index)
        opaque[index] = 0xFF000000u | screen::kPalette[index];
    return opaque;
}

constexpr std::array<std::uint32_t, 16> kOpaquePalette = makeOpaquePalette();

// The palette as RGBA bytes in memory: red in the lowest byte.
constexpr std::array<std::uint32_t, 16> makeRgbaPalette()
{
    std::array<std::uint32_t, 16> rgba{};
    for (std::size_t index = 0; index < rgba.size(); ++index) {
        const std::uint32_t rgb = screen::kPalette[index];
        // Swaps red and blue, leaves green in place and sets full alpha: 0x123456 becomes
        // 0xFF563412, which a little-endian machine stores as bytes 12 34 56 FF.
        rgba[index] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    return rgba;
}

constexpr std::array<std::uint32_t, 16> kRgbaPalette = makeRgbaPalette();

// Writes each pixel of one rectangle of the frame as its colour in the
// palette given, where it lies in the whole frame's `out`.
void convert(const screen::Frame& frame, const screen::FrameRect& area, std::span<std::uint32_t> out,
             const std::array<std::uint32_t, 16>& palette)
{
    [[maybe_unused]] const auto pixelCount =
        static_cast<std::size_t>(frame.widthPx) * static_cast<std::size_t>(frame.heightPx);
    // These are preconditions on the caller: with NDEBUG the asserts vanish, which is why
    // pixelCount may go unused.
    assert(frame.pixels.size() >= pixelCount && out.size() >= pixelCount);
    assert(area.xPx >= 0 && area.yPx >= 0 && area.xPx + area.widthPx <= frame.widthPx &&
           area.yPx + area.heightPx <= frame.heightPx);
    for (int y = area.yPx; y < area.yPx + area.heightPx; ++y) {
        // Rows are spaced by the frame's width, not the rectangle's: in a 640-wide frame, x 8 and
        // y 2 start at 2 * 640 + 8 = 1288.
        const auto start = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.widthPx) +
                           static_cast<std::size_t>(area.xPx);
        for (std::size_t i = start; i < start + static_cast<std::size_t>(area.widthPx); ++i)
            out[i] = palette[frame.pixels[i] & 0x0F];
    }
}

screen::FrameRect wholeOf(const screen::Frame& frame)
{
    return {0, 0, frame.widthPx, frame.heightPx};
}

}  // namespace

bool isShowable(const screen::Frame& frame)
{
    // Signs are checked first, since a negative size cast to size_t below would become huge.
    if (frame.widthPx <= 0 || frame.heightPx <= 0 || frame.widthPx > screen::kScreenWidthPx ||
        frame.heightPx > screen::kScreenHeightPx)
        return false;
    return frame.pixels.size() >= static_cast<std::size_t>(frame.widthPx) * static_cast<std::size_t>(frame.heightPx);
}

void convertToArgb(const screen::Frame& frame, std::span<std::uint32_t> out)
{
    convert(frame, wholeOf(frame), out, kOpaquePalette);
}

void convertToRgba(const screen::Frame& frame, std::span<std::uint32_t> out)
{
    convert(frame, wholeOf(frame), out, kRgbaPalette);
}

const std::array<std::uint32_t, 16>& rgbaPalette()
{
    return kRgbaPalette;
}

void convertToRgba(const screen::Frame& frame, const screen::FrameRect& area, std::span<std::uint32_t> out)
{
    convert(frame, area, out, kRgbaPalette);
}

}  // namespace xword::platform
