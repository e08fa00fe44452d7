#pragma once
// Turning a frame of colour indexes into true-colour pixels for the window
// and for snapshots.

#include <array>
#include <cstdint>
#include <span>

#include "screen/host.hpp"

namespace xword::platform {

// True for a frame a host can show: of a size within the screen's 640x480,
// with a colour index for each of its pixels.
bool isShowable(const screen::Frame& frame);

// Writes one 0xFFRRGGBB value per pixel of `frame`, row by row, from the
// 16-colour palette; only the low four bits of an index count. `out` holds
// at least widthPx * heightPx values.
void convertToArgb(const screen::Frame& frame, std::span<std::uint32_t> out);

// The same as red, green, blue and alpha bytes in memory order, as a web
// page's canvas takes them: one 0xFFBBGGRR value per pixel on a
// little-endian machine.
void convertToRgba(const screen::Frame& frame, std::span<std::uint32_t> out);
// The 16 colours as those values.
const std::array<std::uint32_t, 16>& rgbaPalette();
// The same for the pixels of one rectangle of the frame only, each written
// where it lies in the whole frame's `out`.
void convertToRgba(const screen::Frame& frame, const screen::FrameRect& area, std::span<std::uint32_t> out);

}  // namespace xword::platform
