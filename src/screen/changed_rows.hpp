#pragma once
// Which pixels of a picture changed since they were last handed over: for
// each row the span of columns from its first to its last changed pixel,
// handed over as a few rectangles that cover them all.
//
// Units and invariants:
// - Pixels of the picture it was made for (at most 640x480), rows from 0.
// - A row's span covers every pixel marked on that row since the last
//   take(); rectangles never reach outside the picture.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "screen/host.hpp"
#include "screen/units.hpp"

namespace xword::screen {

enum class StartChanged { No, Yes };

class ChangedRows {
public:
    ChangedRows(int widthPx, int heightPx, StartChanged start);

    // Marks the pixels x0..x1 of row y, which lie on the picture.
    void markRow(int y, int x0, int x1)
    {
        Span& span = rows_[static_cast<std::size_t>(y)];
        if (x0 < span.left)
            span.left = static_cast<std::int16_t>(x0);
        if (x1 > span.right)
            span.right = static_cast<std::int16_t>(x1);
        any_ = true;
    }
    // Marks the pixels x0..x1 of the rows y0..y1, which lie on the picture.
    void markRows(int y0, int y1, int x0, int x1)
    {
        for (int y = y0; y <= y1; ++y)
            markRow(y, x0, x1);
    }
    void markAll();

    // True when a pixel was marked since the last take().
    bool any() const { return any_; }

    // Rectangles covering every marked pixel, top to bottom; afterwards
    // nothing is marked. Rows that follow each other and whose spans meet
    // share a rectangle, so the few areas a change touches come as a few
    // rectangles; past kMostRectangles they come as one.
    std::span<const FrameRect> take();

    static constexpr std::size_t kMostRectangles = 32;

private:
    struct Span {
        std::int16_t left = kClean;
        std::int16_t right = -1;
    };
    static constexpr std::int16_t kClean = 0x7FFF;

    int widthPx_;
    int heightPx_;
    std::array<Span, kScreenHeightPx> rows_{};
    std::vector<FrameRect> rectangles_;
    bool any_ = false;
};

}  // namespace xword::screen
