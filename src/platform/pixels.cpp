/*
 * Turns a frame's palette indices into 32-bit opaque colours, through a 16-entry table built at
 * compile time.
 */
#include "platform/pixels.hpp"

#include <array>
#include <cassert>
#include <cstddef>

#include "screen/palette.hpp"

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

}  // namespace

void convertToArgb(const screen::Frame& frame, std::span<std::uint32_t> out)
{
    const auto pixelCount = static_cast<std::size_t>(frame.widthPx) * static_cast<std::size_t>(frame.heightPx);
    // Either span may be longer than the picture; elements of out past pixelCount keep their old
    // values.
    assert(frame.pixels.size() >= pixelCount && out.size() >= pixelCount);
    const std::uint8_t* source = frame.pixels.data();
    std::uint32_t* target = out.data();
    // Only the low four bits choose the colour, so the index stays within the 16 entries: 0x1F
    // gives colour 15.
    for (std::size_t i = 0; i < pixelCount; ++i)
        target[i] = kOpaquePalette[source[i] & 0x0F];
}

}  // namespace xword::platform
