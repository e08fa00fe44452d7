/*
 * Copies incoming frames into one buffer, a whole frame when the size changes and otherwise only
 * the changed rectangles, row by row.
 */
#include "platform/shared/kept_frame.hpp"

#include <algorithm>

#include "platform/shared/pixels.hpp"
#include "screen/units.hpp"

namespace xword::platform {

// The buffer has the full screen's size from the start, so a change of frame size never
// reallocates it.
KeptFrame::KeptFrame()
    : pixels_(static_cast<std::size_t>(screen::kScreenWidthPx) * screen::kScreenHeightPx)
{
}

KeptFrame::Kept KeptFrame::keep(const screen::Frame& frame)
{
    if (!isShowable(frame))
        return Kept::Nothing;
    if (frame.widthPx != widthPx_ || frame.heightPx != heightPx_) {
        widthPx_ = frame.widthPx;
        heightPx_ = frame.heightPx;
        whole_ = {0, 0, widthPx_, heightPx_};
        std::copy_n(frame.pixels.begin(), frame.widthPx * frame.heightPx, pixels_.begin());
        return Kept::Whole;
    }
    for (const screen::FrameRect& changed : frame.changed) {
        for (int y = changed.yPx; y < changed.yPx + changed.heightPx; ++y) {
            // Rows are packed at the frame's own width, so one offset fits both buffers.
            const auto offset = static_cast<std::ptrdiff_t>(y * frame.widthPx + changed.xPx);
            std::copy_n(frame.pixels.begin() + offset, changed.widthPx, pixels_.begin() + offset);
        }
    }
    return Kept::Changes;
}

}  // namespace xword::platform
