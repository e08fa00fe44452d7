#pragma once
// Draws frames into a host's output picture: scaled into the largest 4:3
// area in the middle of the output (screen/picture_area.hpp), the rest of
// the output black. At a whole multiple of the screen's 640x480 the picture
// is sharp (nearest-neighbour); at any other size every frame pixel keeps
// the same weight: the frame enlarged by nearest neighbour to the next
// whole multiple, then averaged down to the area ("sharp bilinear"), so
// that lines are even and their edges blend over one output pixel at most;
// below 640x480, one-pixel lines and letters do not drop out.
//
// Units and invariants:
// - Output pixels count from the output's top-left corner; x and y below
//   count from the area's, which is area.width x area.height, and the frame
//   is F_w x F_h (640x480, or 640x400 in the text mode).
// - At a whole multiple of the screen (area.width = 640 n, area.height =
//   480 n, n >= 1) output pixel (x, y) shows the frame pixel under its
//   centre: column floor((x + 1/2) * F_w / area.width), row
//   floor((y + 1/2) * F_h / area.height). A graphics frame's pixels are
//   squares of n x n output pixels; the text mode's rows are 2 or 3 output
//   rows at 2x, as the window has always shown them.
// - At any other size output pixel (x, y) covers the frame's columns from
//   x * F_w / area.width to (x + 1) * F_w / area.width and its rows from
//   y * F_h / area.height to (y + 1) * F_h / area.height. Each frame pixel
//   weighs the product of the lengths of its column and its row that lie
//   there, and each 8-bit channel of the output pixel is the mean of the
//   frame pixels' channels by those weights, rounded to the nearest, halves
//   up: the same as the frame made k times as large (k = ceil(area /
//   frame) along each axis, 1 below 1x) by repeating each pixel, then each
//   output pixel the mean of the pixels of that large frame it covers. Above
//   1x an output pixel covers at most two frame columns and two frame rows,
//   and a frame pixel's edge falls inside one output pixel.
// - A format without channels (platform colours of its own) is shown
//   nearest-neighbour at every size.
// - Drawing the changed rectangles of a frame into an output that showed
//   the frame before it leaves the output as drawing the whole frame would.
// - The scaler keeps no pixels: only the tables of which output columns and
//   rows show which frame columns and rows and by which weights, made again
//   when either size changes, and the rows of the part being drawn.

#include <array>
#include <cstddef>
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

// One colour channel of the output's format: its 8 bits shifted right by
// `loss`, then left by `shift`.
struct OutputChannel {
    int shift = 0;
    int loss = 0;
};

// The 16 colours and black as pixel values of the output's format, in its
// low bytes, and how the format holds any other colour, for the colours a
// picture mixes between whole multiples. A format without channels (a
// palette of its own) is scaled nearest-neighbour at every size.
struct OutputColours {
    std::array<std::uint32_t, 16> palette{};
    std::uint32_t black = 0;
    bool hasChannels = true;
    std::array<OutputChannel, 3> channels{{{16, 0}, {8, 0}, {0, 0}}};  // red, green, blue
    std::uint32_t opaque = 0;  // the alpha bits of a colour, when the format has them
};

// Along one axis of a mixed picture: the frame positions each output
// position covers, as spans of `taps` (frame position, weight), the weights
// of each output position adding up to the frame's length along the axis;
// the most taps of any output position; and for each frame position (and
// one past the last) the first output position that covers it or one after
// it, and the end of those that cover the frame positions before it.
struct ScaleTap {
    int source = 0;
    int weight = 0;
};
struct ScaleTaps {
    std::vector<int> start;  // one per output position, and one past
    std::vector<ScaleTap> taps;
    std::vector<int> first;
    std::vector<int> end;
    int widest = 0;
};

// Scaled up across, an output column's one or two frame columns: the first,
// the step to the second (0 for none) and their weights.
struct ColumnPair {
    int source = 0;
    int step = 0;
    std::uint32_t weight = 0;
    std::uint32_t nextWeight = 0;
};

// The rounded mean of a sum of 8-bit channels weighted by weights that add
// up to `total`, without a division.
class MeanDivisor {
public:
    MeanDivisor() = default;
    explicit MeanDivisor(std::uint32_t total);
    // (sum + total / 2) / total, for any sum of at most 255 * total.
    std::uint32_t of(std::uint32_t sum) const
    {
        return static_cast<std::uint32_t>(((std::uint64_t{sum} + half_) * factor_) >> shift_);
    }

private:
    std::uint32_t half_ = 0;
    std::uint64_t factor_ = 1;
    int shift_ = 0;
};

// The scaler's own, while it mixes an output row: the frame rows it mixes,
// each mixed across already: for each output column the colour index where
// all the frame pixels it covers in that row have the same one, else
// kMixedColumn (0xFF) and its three channels weighted by its column's taps;
// and each row's weight.
struct MixedRows {
    const std::uint32_t* const* rows;
    const std::uint8_t* const* plain;
    const std::uint32_t* weights;
    std::size_t count;
};

class PictureScaler {
public:
    // Draws all of the frame, and the black around it, into the whole output.
    void drawWhole(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output);

    // Draws the frame's changed rectangles into an output that shows the
    // frame presented before it, and returns the output rectangles drawn.
    std::span<const screen::FrameRect> drawChanged(const screen::Frame& frame, const OutputColours& colours,
                                                   const OutputPicture& output);

    // The output rectangle that drawChanged draws for the frame pixels of
    // `part`, in a frame and an output of these sizes (a format with
    // channels): where those pixels show, with the edges they share with
    // the pixels around them; empty where they vanish.
    screen::FrameRect outputRectOf(const screen::FrameRect& part, int frameWidthPx, int frameHeightPx,
                                   int outputWidthPx, int outputHeightPx);

private:
    // Output columns x0..x1-1 and rows y0..y1-1 of the area.
    struct AreaPart {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
    };
    // Makes the tables for a frame and an output of these sizes.
    void layOut(int frameWidthPx, int frameHeightPx, int outputWidthPx, int outputHeightPx);
    // Output row y of the area, from its output column outX0 on.
    std::uint8_t* areaRow(const OutputPicture& output, int y, int outX0) const;
    // Draws the frame pixels of columns x0..x1-1 and rows y0..y1-1 into the
    // area; returns the output rectangle, empty where they vanish when the
    // picture is smaller than the frame.
    screen::FrameRect drawPart(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output,
                               int x0, int y0, int x1, int y1);

    // The part of the area that shows frame pixels x0..x1-1 and y0..y1-1,
    // mixed when the format has channels (between whole multiples).
    AreaPart areaPart(bool hasChannels, int x0, int y0, int x1, int y1) const;
    // The part of the area that shows frame pixels x0..x1-1 and y0..y1-1
    // mixed, each output pixel from all the frame pixels it covers.
    void drawMixed(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output, int outX0,
                   int outY0, int outX1, int outY1);
    // Slots for the frame rows a part `width` output columns wide mixes at
    // once, none of them mixed yet.
    void makeMixedRowSlots(int width);
    // The slot of frame row `source`, mixed across into output columns
    // outX0..outX1-1, over the slot of a row no output row needs any more.
    std::size_t mixedRow(const screen::Frame& frame, int source, int outX0, int outX1);
    // The frame rows of `count` row taps, mixed across, with their weights
    // (the whole frame's height for `plainRow`, a row standing for them all).
    MixedRows frameRowsOf(const screen::Frame& frame, int outX0, int outX1, const ScaleTap* taps, std::size_t count,
                          int plainRow);
    // Scaled up: where the frame row mixed across into the slot of `plain`
    // is kept drawn alone, as an output row `width` pixels wide; `toDraw`
    // when it was mixed across since it was last drawn there.
    std::uint8_t* drawnRowSlot(const std::uint8_t* plain, int width, int bytesPerPixel, bool& toDraw);
    // Scaled up along both axes into four-byte pixels, with 128-bit vectors
    // (in the page's build): the same picture as drawMixed draws.
    void drawScaledUp(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output,
                      int outX0, int outY0, int outX1, int outY1);
    // One frame row mixed across into output columns x0..x1-1 of the area,
    // three channels a column.
    void mixAcross(const std::uint8_t* pixels, int x0, int x1, std::uint32_t* mixed, std::uint8_t* plain) const;
    // The same scaled up across, where each output column takes one frame
    // column or two beside each other.
    void mixAcrossScaledUp(const std::uint8_t* pixels, int x0, int x1, std::uint32_t* mixed,
                           std::uint8_t* plain) const;

    int frameWidthPx_ = 0;
    int frameHeightPx_ = 0;
    int outputWidthPx_ = 0;
    int outputHeightPx_ = 0;
    screen::PictureArea area_;
    // For each output column and row of the area, the frame column or row
    // under its centre.
    std::vector<int> sourceColumn_;
    std::vector<int> sourceRow_;
    // For each frame column and row (and one past the last), the first
    // output column or row of the area that shows it or one after it.
    std::vector<int> firstColumn_;
    std::vector<int> firstRow_;
    // The same for a mixed picture.
    ScaleTaps columnTaps_;
    ScaleTaps rowTaps_;
    // Scaled up across, each output column's one or two frame columns.
    std::vector<ColumnPair> columnPairs_;
    // For each frame column (and one past the last), the end of the output
    // columns that take only frame columns before it.
    std::vector<int> columnsWithin_;
    // The area is a whole multiple of the screen's 640x480: every frame is
    // shown nearest-neighbour.
    bool wholeMultiple_ = false;
    MeanDivisor mean_;
    // While a part is mixed: frame rows mixed across, three channels an
    // output column, in slots by row (`mixedRowOf_`, -1 for none), and the
    // rows and weights of one output row.
    std::vector<std::uint32_t> mixedRows_;
    std::vector<std::uint8_t> plainColumns_;
    std::vector<int> mixedRowOf_;
    // For each frame row a part covers, the first row of the run of rows
    // alike over its columns that it belongs to.
    std::vector<int> alikeRuns_;
    // Scaled up: the frame row in each slot mixed down alone, as output
    // pixels, and the frame row each slot's drawn row is of (-1 for none).
    std::vector<std::uint8_t> drawnRows_;
    std::vector<int> drawnRowOf_;
    std::vector<const std::uint32_t*> tapRows_;
    std::vector<const std::uint8_t*> tapPlain_;
    std::vector<std::uint32_t> tapWeights_;
    std::vector<screen::FrameRect> drawn_;
    // While a part is drawn with vectors: for each of its output columns the
    // lane of its first frame column and whether it takes a second; for each
    // 16 columns (a group) the first frame column; and for each frame row
    // the part covers, the groups where it differs from the next.
    std::vector<std::uint8_t> simdLanes_;
    std::vector<int> simdBases_;
    std::vector<std::uint8_t> simdChanges_;
};

}  // namespace xword::platform
