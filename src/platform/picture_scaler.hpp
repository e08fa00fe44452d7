#pragma once
// Draws frames into a host's output picture: each frame pixel scaled up (or
// down) nearest-neighbour into the largest 4:3 area in the middle of the
// output (screen/picture_area.hpp), the rest of the output black.
//
// Units and invariants:
// - Output pixels count from the output's top-left corner; an output pixel
//   (x, y) of the area shows the frame pixel under its centre:
//   column floor((x - area.x + 1/2) * frameWidth / area.width), and the same
//   for rows. At a whole multiple of the frame's size every frame pixel is a
//   square of output pixels.
// - Drawing the changed rectangles of a frame into an output that showed
//   the frame before it leaves the output as drawing the whole frame would.
// - The scaler keeps no pixels: only the tables of which output columns and
//   rows show which frame columns and rows, made again when either size
//   changes.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "screen/host.hpp"
#include "screen/picture_area.hpp"

namespace xword::platform {

// An output picture in memory, 1 to 4 bytes a pixel, rows `pitchBytes`
// apart.
struct OutputPicture {
    std::uint8_t* pixels = nullptr;
    int pitchBytes = 0;
    int widthPx = 0;
    int heightPx = 0;
    int bytesPerPixel = 4;
};

// The 16 colours and black as pixel values of the output's format, in its
// low bytes.
struct OutputColours {
    std::array<std::uint32_t, 16> palette{};
    std::uint32_t black = 0;
};

class PictureScaler {
public:
    // Draws all of the frame, and the black around it, into the whole output.
    void drawWhole(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output);

    // Draws the frame's changed rectangles into an output that shows the
    // frame presented before it, and returns the output rectangles drawn.
    std::span<const screen::FrameRect> drawChanged(const screen::Frame& frame, const OutputColours& colours,
                                                   const OutputPicture& output);

private:
    // Makes the tables for a frame and an output of these sizes.
    void layOut(int frameWidthPx, int frameHeightPx, int outputWidthPx, int outputHeightPx);
    // Draws the frame pixels of columns x0..x1-1 and rows y0..y1-1 into the
    // area; returns the output rectangle, empty where they vanish when the
    // picture is smaller than the frame.
    screen::FrameRect drawPart(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output,
                               int x0, int y0, int x1, int y1);

    int frameWidthPx_ = 0;
    int frameHeightPx_ = 0;
    int outputWidthPx_ = 0;
    int outputHeightPx_ = 0;
    screen::PictureArea area_;
    // For each output column and row of the area, the frame column or row
    // it shows.
    std::vector<int> sourceColumn_;
    std::vector<int> sourceRow_;
    // For each frame column and row (and one past the last), the first
    // output column or row of the area that shows it or one after it.
    std::vector<int> firstColumn_;
    std::vector<int> firstRow_;
    std::vector<screen::FrameRect> drawn_;
};

}  // namespace xword::platform
