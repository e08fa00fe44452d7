#pragma once
// The frame a host shows, kept between presents so that it can be drawn
// again whole (after a resize, an expose) while each present brings only
// the rectangles that changed.
//
// Units and invariants:
// - Frames are at most the screen's 640x480 colour indexes
//   (screen/units.hpp); a frame that cannot be shown (platform/pixels.hpp)
//   is dropped as it comes and leaves the kept one as it was.
// - After keep(), the kept pixels equal the last frame's in every pixel:
//   a frame of the size kept before brings its changed rectangles, one of
//   another size all of its pixels.

#include <cstdint>
#include <vector>

#include "screen/host.hpp"

namespace xword::platform {

class KeptFrame {
public:
    enum class Kept {
        Nothing,  // the frame cannot be shown
        Changes,  // its changed rectangles, into a frame of the same size
        Whole,    // all of it: it has another size than the one kept before
    };

    KeptFrame();

    Kept keep(const screen::Frame& frame);
    // A frame was kept.
    bool hasFrame() const { return heightPx_ > 0; }
    int widthPx() const { return widthPx_; }
    int heightPx() const { return heightPx_; }
    // The kept frame, all of it changed.
    screen::Frame whole() const { return {widthPx_, heightPx_, pixels_, {&whole_, 1}}; }

private:
    std::vector<std::uint8_t> pixels_;
    int widthPx_ = 0;
    int heightPx_ = 0;
    screen::FrameRect whole_;
};

}  // namespace xword::platform
