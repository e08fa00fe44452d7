/*
 * Turns the changed columns of each row into a short list of rectangles. take() walks the rows
 * downwards, grows one open rectangle while the spans meet, and empties each row as it passes.
 * What it returns is a view of the object's own vector, so it must be used before the next take().
 */
#include "screen/changed_rows.hpp"

#include <algorithm>

namespace xword::screen {

ChangedRows::ChangedRows(int widthPx, int heightPx, StartChanged start)
    : widthPx_(widthPx)
    , heightPx_(heightPx)
{
    rectangles_.reserve(kMostRectangles + 1);
    if (start == StartChanged::Yes)
        markAll();
}

void ChangedRows::markAll()
{
    for (int y = 0; y < heightPx_; ++y)
        rows_[static_cast<std::size_t>(y)] = {0, static_cast<std::int16_t>(widthPx_ - 1)};
    any_ = true;
}

namespace {

// The smallest rectangle that holds all of `rectangles`, on a screen of the
// given size.
FrameRect boundingRectangle(const std::vector<FrameRect>& rectangles, int widthPx, int heightPx)
{
    // Starts inside out, so that the first rectangle sets all four edges; x1 and y1 are exclusive.
    int x0 = widthPx, y0 = heightPx, x1 = 0, y1 = 0;
    for (const FrameRect& rectangle : rectangles) {
        x0 = std::min(x0, rectangle.xPx);
        y0 = std::min(y0, rectangle.yPx);
        x1 = std::max(x1, rectangle.xPx + rectangle.widthPx);
        y1 = std::max(y1, rectangle.yPx + rectangle.heightPx);
    }
    return FrameRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::span<const FrameRect> ChangedRows::take()
{
    rectangles_.clear();
    if (!any_)
        return {};
    any_ = false;

    // The rectangle being grown: columns left..right of rows top..y-1.
    bool open = false;
    int top = 0;
    int left = 0;
    int right = 0;
    const auto close = [&](int bottom) {
        if (open)
            rectangles_.push_back({left, top, right - left + 1, bottom - top});
        open = false;
    };
    for (int y = 0; y < heightPx_; ++y) {
        Span& span = rows_[static_cast<std::size_t>(y)];
        if (span.left == kClean) {
            close(y);
            continue;
        }
        // Spans that only touch count as meeting: after columns 10 to 20, a row starting at 21
        // joins and one starting at 22 does not. The test is against the whole grown width, not
        // just the row above.
        if (open && span.left <= right + 1 && span.right >= left - 1) {
            left = std::min<int>(left, span.left);
            right = std::max<int>(right, span.right);
        } else {
            close(y);
            open = true;
            top = y;
            left = span.left;
            right = span.right;
        }
        span = Span{};
    }
    // A rectangle that reaches the last row has no clean row below to close it.
    close(heightPx_);

    if (rectangles_.size() > kMostRectangles)
        rectangles_.assign(1, boundingRectangle(rectangles_, widthPx_, heightPx_));
    return rectangles_;
}

}  // namespace xword::screen
