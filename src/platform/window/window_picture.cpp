/*
 * Keeps the frame on display and scales it into an SDL surface in that surface's pixel format. A
 * frame is kept first; then the surface is checked. If it still holds the picture, drawing the
 * changed rectangles is enough; otherwise the whole frame is drawn, which also records the surface
 * for later checks. Both ways of drawing map the colours again when the format differs.
 */
#include "platform/window/window_picture.hpp"

#include <SDL.h>

#include "platform/shared/pixels.hpp"
#include <algorithm>
#include "screen/palette.hpp"

namespace xword::platform {

// Defined here, where SDL.h completes SDL_Rect, which the vector member needs.
WindowPicture::WindowPicture() = default;

WindowPicture::~WindowPicture() = default;

bool WindowPicture::keep(const screen::Frame& frame)
{
    const KeptFrame::Kept kept = frame_.keep(frame);
    if (kept == KeptFrame::Kept::Whole)
        surfaceStale_ = true;
    return kept != KeptFrame::Kept::Nothing;
}

bool WindowPicture::holds(const SDL_Surface& surface) const
{
    return !surfaceStale_ && surface.pixels == drawnPixels_ && surface.w == drawnWidthPx_ &&
           surface.h == drawnHeightPx_;
}

void WindowPicture::drawWhole(SDL_Surface& surface)
{
    const OutputPicture output = outputPicture(surface);
    scaler_.drawWhole(frame_.whole(), colours_, output);
    surfaceStale_ = false;
    drawnPixels_ = surface.pixels;
    drawnWidthPx_ = surface.w;
    drawnHeightPx_ = surface.h;
}

std::span<const SDL_Rect> WindowPicture::drawChanged(const screen::Frame& frame, SDL_Surface& surface)
{
    const OutputPicture output = outputPicture(surface);
    drawnRectangles_.clear();
    for (const screen::FrameRect& drawn : scaler_.drawChanged(frame, colours_, output))
        drawnRectangles_.push_back({drawn.xPx, drawn.yPx, drawn.widthPx, drawn.heightPx});
    // The span views the member vector, so the next call overwrites it.
    return drawnRectangles_;
}

OutputPicture WindowPicture::outputPicture(SDL_Surface& surface)
{
    if (surface.format->format != coloursFormat_)
        mapColours(*surface.format);
    return OutputPicture{.pixels = static_cast<std::uint8_t*>(surface.pixels),
                         .pitchBytes = surface.pitch,
                         .widthPx = surface.w,
                         .heightPx = surface.h,
                         .bytesPerPixel = surface.format->BytesPerPixel};
}

// The colours a picture mixes between whole multiples are made in the
// format's channels.
void WindowPicture::mapColours(const SDL_PixelFormat& format)
{
    for (std::size_t index = 0; index < colours_.palette.size(); ++index) {
        // Each cast keeps the low byte: 0x55AAFF gives red 0x55, green 0xAA, blue 0xFF.
        const std::uint32_t rgb = screen::kPalette[index];
        colours_.palette[index] = SDL_MapRGB(&format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                             static_cast<Uint8>(rgb));
    }
    colours_.black = SDL_MapRGB(&format, 0, 0, 0);
    // Indexed pixels hold palette indices, which cannot be mixed channel by channel.
    colours_.hasChannels = !SDL_ISPIXELFORMAT_INDEXED(format.format) && format.BytesPerPixel >= 2;
    // Loss is the low bits dropped, shift the place: in RGB565, red 255 becomes 31 << 11.
    colours_.channels = {{{format.Rshift, format.Rloss}, {format.Gshift, format.Gloss},
                          {format.Bshift, format.Bloss}}};
    colours_.opaque = format.Amask;
    coloursFormat_ = format.format;
}

}  // namespace xword::platform
