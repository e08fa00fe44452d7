#pragma once
// The picture of a window: the frame on display, kept to draw it again, and
// drawn into the window's surface in memory, scaled by the picture scaler
// (platform/shared/picture_scaler.hpp) in the surface's own pixel format.
//
// Units and invariants:
// - The frame is kept as platform/shared/kept_frame.hpp says.
// - The surface holds the frame only when all of it was drawn into that
//   surface, at that address and size, since the surface was last said to
//   have changed: only then are a frame's changed rectangles drawn alone.
//   SDL makes a surface anew when the window's size changes, maybe at the
//   same address and of the same size, so the events that tell of it count
//   too.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/shared/kept_frame.hpp"
#include "platform/shared/picture_scaler.hpp"
#include "screen/host.hpp"
#include "screen/units.hpp"

struct SDL_PixelFormat;
struct SDL_Rect;
struct SDL_Surface;

namespace xword::platform {

class WindowPicture {
public:
    WindowPicture();
    ~WindowPicture();

    // Keeps the frame: its changed rectangles, or all of a frame of another
    // size than the one before. False for a frame that cannot be shown.
    bool keep(const screen::Frame& frame);
    // A frame was kept.
    bool hasFrame() const { return frame_.hasFrame(); }
    int frameWidthPx() const { return frame_.widthPx(); }
    int frameHeightPx() const { return frame_.heightPx(); }

    // The surface was made anew, or may have been: the window's size changed.
    void surfaceChanged() { surfaceStale_ = true; }
    // True when the surface holds the frame, drawn there before.
    bool holds(const SDL_Surface& surface) const;
    // Draws all of the frame kept into the surface, black around it.
    void drawWhole(SDL_Surface& surface);
    // Draws the frame's changed rectangles into a surface that holds the
    // frame before it, and returns the surface's rectangles drawn.
    std::span<const SDL_Rect> drawChanged(const screen::Frame& frame, SDL_Surface& surface);

private:
    // The surface as the scaler draws into it, the colours mapped to its
    // format first when it has another one.
    OutputPicture outputPicture(SDL_Surface& surface);
    void mapColours(const SDL_PixelFormat& format);

    // The frame on display.
    KeptFrame frame_;
    PictureScaler scaler_;
    // The palette in the pixel format of the surface it was made for.
    OutputColours colours_;
    std::uint32_t coloursFormat_ = 0;
    // The surface's rectangles the last frame changed.
    std::vector<SDL_Rect> drawnRectangles_;
    // The surface may not hold the frame: the window's size or the frame's
    // changed since the frame was last drawn whole.
    bool surfaceStale_ = false;
    // The surface the frame was last drawn into whole.
    const void* drawnPixels_ = nullptr;
    int drawnWidthPx_ = 0;
    int drawnHeightPx_ = 0;
};

}  // namespace xword::platform
