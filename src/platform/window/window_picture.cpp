#include "platform/window/window_picture.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/shared/pixels.hpp"
#include "screen/palette.hpp"

namespace xword::platform {

WindowPicture::WindowPicture()
    : frame_(static_cast<std::size_t>(screen::kScreenWidthPx) * screen::kScreenHeightPx)
{
}

WindowPicture::~WindowPicture() = default;

bool WindowPicture::keep(const screen::Frame& frame)
{
    if (!isShowable(frame))
        return false;
    if (frame.widthPx != frameWidthPx_ || frame.heightPx != frameHeightPx_) {
        frameWidthPx_ = frame.widthPx;
        frameHeightPx_ = frame.heightPx;
        std::copy_n(frame.pixels.begin(), frame.widthPx * frame.heightPx, frame_.begin());
        surfaceStale_ = true;
        return true;
    }
    for (const screen::FrameRect& changed : frame.changed) {
        for (int y = changed.yPx; y < changed.yPx + changed.heightPx; ++y) {
            const auto offset = static_cast<std::ptrdiff_t>(y * frame.widthPx + changed.xPx);
            std::copy_n(frame.pixels.begin() + offset, changed.widthPx, frame_.begin() + offset);
        }
    }
    return true;
}

bool WindowPicture::holds(const SDL_Surface& surface) const
{
    return !surfaceStale_ && surface.pixels == drawnPixels_ && surface.w == drawnWidthPx_ &&
           surface.h == drawnHeightPx_;
}

void WindowPicture::drawWhole(SDL_Surface& surface)
{
    const screen::FrameRect whole{0, 0, frameWidthPx_, frameHeightPx_};
    const screen::Frame frame{frameWidthPx_, frameHeightPx_, frame_, {&whole, 1}};
    const OutputPicture output = outputPicture(surface);
    scaler_.drawWhole(frame, colours_, output);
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

// The colours a picture scaled down mixes are made in the format's channels.
void WindowPicture::mapColours(const SDL_PixelFormat& format)
{
    for (std::size_t index = 0; index < colours_.palette.size(); ++index) {
        const std::uint32_t rgb = screen::kPalette[index];
        colours_.palette[index] = SDL_MapRGB(&format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                             static_cast<Uint8>(rgb));
    }
    colours_.black = SDL_MapRGB(&format, 0, 0, 0);
    colours_.hasChannels = !SDL_ISPIXELFORMAT_INDEXED(format.format) && format.BytesPerPixel >= 2;
    colours_.channels = {{{format.Rshift, format.Rloss}, {format.Gshift, format.Gloss},
                          {format.Bshift, format.Bloss}}};
    colours_.opaque = format.Amask;
    coloursFormat_ = format.format;
}

}  // namespace xword::platform
