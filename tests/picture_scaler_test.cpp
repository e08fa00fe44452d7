// The scaler that draws frames into a window's surface: what a frame's
// changed rectangles leave in outputs of many sizes equals the whole frame
// scaled into the middle 4:3 area, black around it: nearest-neighbour, or
// mixed where the area is smaller than the frame; and in a small window
// every line of the grid still shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/shared/picture_scaler.hpp"
#include "puzzle/geometry.hpp"
#include "screen/palette.hpp"
#include "support/observed_game.hpp"

namespace xword::platform {
namespace {

using screen::FrameRect;

// Colours that tell every palette entry and the black around the picture
// apart, in the low bytes of each width of pixel.
OutputColours testColours()
{
    OutputColours colours;
    for (std::uint32_t index = 0; index < 16; ++index)
        colours.palette[index] = 0x00F01000u + index * 0x10203u;
    colours.black = 0x00ABCDEFu;
    return colours;
}

std::uint32_t lowBytes(std::uint32_t value, int bytesPerPixel)
{
    return bytesPerPixel == 4 ? value : value & ((1u << (8 * bytesPerPixel)) - 1);
}

// A frame whose neighbouring pixels differ, so a column or row too many or
// too few shows.
std::vector<std::uint8_t> busyFrame(int widthPx, int heightPx, int seed)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(widthPx * heightPx));
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x)
            pixels[static_cast<std::size_t>(y * widthPx + x)] = static_cast<std::uint8_t>((x * 7 + y * 3 + seed) % 16);
    return pixels;
}

// How much of frame position s lies in output position i, along an axis of
// `frameLength` frame positions shown in `outputLength` output positions, in
// units of 1 / outputLength of a frame position.
long long coverage(long long i, long long s, long long frameLength, long long outputLength)
{
    const long long low = std::max(i * frameLength, s * outputLength);
    const long long high = std::min((i + 1) * frameLength, (s + 1) * outputLength);
    return std::max(0LL, high - low);
}

// The weight of frame position s in output position i: along an axis scaled
// up, all of the frame position under the centre; scaled down, as much of s
// as i covers.
long long weightAlong(int i, int s, int frameLength, int outputLength)
{
    if (outputLength >= frameLength) {
        const auto centre = static_cast<int>(std::floor((i + 0.5) * frameLength / outputLength));
        return s == centre ? frameLength : 0;
    }
    return coverage(i, s, frameLength, outputLength);
}

// The pixel value of output pixel (x, y) of the area that mixes the frame
// pixels it covers, the mean of their colours rounded in each channel.
std::uint32_t mixedAt(const std::vector<std::uint8_t>& frame, int frameWidthPx, int frameHeightPx,
                      const screen::PictureArea& area, int x, int y, const OutputColours& colours)
{
    // Only frame positions near those under the output pixel can weigh.
    const auto near = [](int i, int frameLength, int outputLength) {
        return std::pair{std::max(0, i * frameLength / outputLength - 1),
                         std::min(frameLength, (i + 1) * frameLength / outputLength + 2)};
    };
    const auto [firstRow, endRow] = near(y, frameHeightPx, area.heightPx);
    const auto [firstColumn, endColumn] = near(x, frameWidthPx, area.widthPx);
    double sum[3] = {};
    long long total = 0;
    for (int row = firstRow; row < endRow; ++row) {
        const long long rowWeight = weightAlong(y, row, frameHeightPx, area.heightPx);
        if (rowWeight == 0)
            continue;
        for (int column = firstColumn; column < endColumn; ++column) {
            const long long weight = rowWeight * weightAlong(x, column, frameWidthPx, area.widthPx);
            const std::uint32_t rgb = screen::kPalette[frame[static_cast<std::size_t>(row * frameWidthPx + column)]];
            sum[0] += static_cast<double>(weight) * ((rgb >> 16) & 0xFF);
            sum[1] += static_cast<double>(weight) * ((rgb >> 8) & 0xFF);
            sum[2] += static_cast<double>(weight) * (rgb & 0xFF);
            total += weight;
        }
    }
    std::uint32_t value = colours.opaque;
    for (int channel = 0; channel < 3; ++channel) {
        const auto mean = static_cast<std::uint32_t>(std::lround(sum[channel] / static_cast<double>(total)));
        value |= (mean >> colours.channels[static_cast<std::size_t>(channel)].loss)
                 << colours.channels[static_cast<std::size_t>(channel)].shift;
    }
    return value;
}

// The whole frame scaled the plain way: each output pixel of the area takes
// the frame pixel under its centre; where the area is smaller than the frame
// along either axis, it mixes the frame pixels it covers instead.
std::vector<std::uint32_t> scaledWhole(const std::vector<std::uint8_t>& frame, int frameWidthPx, int frameHeightPx,
                                       int outputWidthPx, int outputHeightPx, const OutputColours& colours,
                                       int bytesPerPixel)
{
    const screen::PictureArea area = screen::pictureArea(outputWidthPx, outputHeightPx);
    const bool mixed = area.widthPx < frameWidthPx || area.heightPx < frameHeightPx;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outputWidthPx * outputHeightPx),
                                   lowBytes(colours.black, bytesPerPixel));
    for (int y = area.yPx; y < area.yPx + area.heightPx; ++y) {
        const auto row = static_cast<int>(std::floor((y - area.yPx + 0.5) * frameHeightPx / area.heightPx));
        for (int x = area.xPx; x < area.xPx + area.widthPx; ++x) {
            const auto column = static_cast<int>(std::floor((x - area.xPx + 0.5) * frameWidthPx / area.widthPx));
            const std::uint8_t index = frame[static_cast<std::size_t>(row * frameWidthPx + column)];
            const std::uint32_t value =
                mixed ? mixedAt(frame, frameWidthPx, frameHeightPx, area, x - area.xPx, y - area.yPx, colours)
                      : colours.palette[index];
            out[static_cast<std::size_t>(y * outputWidthPx + x)] = lowBytes(value, bytesPerPixel);
        }
    }
    return out;
}

// An output in memory with some slack at the end of each row, which must
// never be written.
struct Output {
    Output(int widthPx, int heightPx, int bytesPerPixel)
        : picture{nullptr, widthPx * bytesPerPixel + 12, widthPx, heightPx, bytesPerPixel}
        , memory(static_cast<std::size_t>(picture.pitchBytes * heightPx), 0x5A)
    {
        picture.pixels = memory.data();
    }

    std::uint32_t at(int x, int y) const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, memory.data() + y * picture.pitchBytes + x * picture.bytesPerPixel,
                    static_cast<std::size_t>(picture.bytesPerPixel));
        return value;
    }
    bool slackUntouched() const
    {
        const int used = picture.widthPx * picture.bytesPerPixel;
        for (int y = 0; y < picture.heightPx; ++y)
            for (int i = used; i < picture.pitchBytes; ++i)
                if (memory[static_cast<std::size_t>(y * picture.pitchBytes + i)] != 0x5A)
                    return false;
        return true;
    }

    OutputPicture picture;
    std::vector<std::uint8_t> memory;
};

// The first output pixel that differs from the expected picture, or "".
std::string firstDifference(const Output& output, const std::vector<std::uint32_t>& expected)
{
    for (int y = 0; y < output.picture.heightPx; ++y)
        for (int x = 0; x < output.picture.widthPx; ++x)
            if (output.at(x, y) != expected[static_cast<std::size_t>(y * output.picture.widthPx + x)])
                return "output pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

bool inside(const std::vector<FrameRect>& rectangles, int x, int y)
{
    for (const FrameRect& r : rectangles)
        if (x >= r.xPx && x < r.xPx + r.widthPx && y >= r.yPx && y < r.yPx + r.heightPx)
            return true;
    return false;
}

struct SizeCase {
    int outputWidthPx;
    int outputHeightPx;
    int bytesPerPixel;
};

struct FrameCase {
    const char* name;
    int widthPx;
    int heightPx;
    std::vector<FrameRect> changed;
};

TEST(PictureScaler, ChangedRectanglesLeaveTheWholeFrameScaled)
{
    const std::vector<SizeCase> sizes = {
        {640, 480, 4},    // the frame's own size
        {1280, 960, 4},   // whole multiples
        {1920, 1440, 4},
        {2560, 1920, 4},
        {800, 600, 4},    // 4:3, not a multiple
        {1000, 500, 4},   // wide: black bars left and right
        {700, 900, 4},    // tall: black bars above and below
        {641, 481, 4},    // a pixel over
        {160, 120, 4},    // smaller than the frame: mixed
        {333, 777, 4},
        {620, 465, 3},    // graphics smaller; text mode narrower but taller
        {1280, 960, 3},   // other pixel widths
        {1000, 750, 2},
        {800, 600, 1},
    };
    const std::vector<FrameCase> frames = {
        {"graphics", 640, 480, {{69, 90, 37, 2}, {24, 368, 288, 16}, {0, 0, 1, 1}, {639, 479, 1, 1}}},
        {"text mode", 640, 400, {{0, 0, 640, 16}, {8 * 30, 16 * 12, 8 * 20, 16}, {632, 384, 8, 16}}},
    };
    const OutputColours colours = testColours();
    for (const FrameCase& frameCase : frames) {
        const std::vector<std::uint8_t> before = busyFrame(frameCase.widthPx, frameCase.heightPx, 0);
        std::vector<std::uint8_t> after = before;
        for (const FrameRect& r : frameCase.changed)
            for (int y = r.yPx; y < r.yPx + r.heightPx; ++y)
                for (int x = r.xPx; x < r.xPx + r.widthPx; ++x)
                    after[static_cast<std::size_t>(y * frameCase.widthPx + x)] ^= 0x0F;

        for (const SizeCase& size : sizes) {
            const std::string name = std::string(frameCase.name) + " in " + std::to_string(size.outputWidthPx) + "x" +
                                     std::to_string(size.outputHeightPx) + "x" + std::to_string(size.bytesPerPixel);
            Output output(size.outputWidthPx, size.outputHeightPx, size.bytesPerPixel);
            PictureScaler scaler;
            const std::vector<std::uint32_t> wholeBefore = scaledWhole(
                before, frameCase.widthPx, frameCase.heightPx, size.outputWidthPx, size.outputHeightPx, colours,
                size.bytesPerPixel);
            scaler.drawWhole({frameCase.widthPx, frameCase.heightPx, before}, colours, output.picture);
            EXPECT_EQ(firstDifference(output, wholeBefore), "") << name << ", drawn whole";

            const auto drawnSpan = scaler.drawChanged(
                {frameCase.widthPx, frameCase.heightPx, after, frameCase.changed}, colours, output.picture);
            const std::vector<FrameRect> drawn(drawnSpan.begin(), drawnSpan.end());
            const std::vector<std::uint32_t> wholeAfter = scaledWhole(
                after, frameCase.widthPx, frameCase.heightPx, size.outputWidthPx, size.outputHeightPx, colours,
                size.bytesPerPixel);
            EXPECT_EQ(firstDifference(output, wholeAfter), "") << name << ", after the changed rectangles";
            EXPECT_TRUE(output.slackUntouched()) << name;

            // What the desktop is sent covers every output pixel that changed.
            std::string uncovered;
            for (int y = 0; y < size.outputHeightPx && uncovered.empty(); ++y)
                for (int x = 0; x < size.outputWidthPx && uncovered.empty(); ++x) {
                    const auto at = static_cast<std::size_t>(y * size.outputWidthPx + x);
                    if (wholeBefore[at] != wholeAfter[at] && !inside(drawn, x, y))
                        uncovered = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            EXPECT_EQ(uncovered, "") << name << ": a changed output pixel outside the rectangles drawn";
        }
    }
}

TEST(PictureScaler, AtAWholeMultipleEachFramePixelIsASquare)
{
    const OutputColours colours = testColours();
    const std::vector<std::uint8_t> frame = busyFrame(640, 480, 5);
    Output output(1920, 1440, 4);
    PictureScaler scaler;
    scaler.drawWhole({640, 480, frame}, colours, output.picture);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{321, 200}}) {
        const std::uint32_t colour = colours.palette[frame[static_cast<std::size_t>(y * 640 + x)]];
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_EQ(output.at(3 * x + dx, 3 * y + dy), colour) << "frame pixel (" << x << ", " << y << ")";
    }
}

TEST(PictureScaler, ANewFrameSizeOrOutputSizeIsLaidOutAgain)
{
    const OutputColours colours = testColours();
    PictureScaler scaler;
    const std::vector<std::uint8_t> graphics = busyFrame(640, 480, 1);
    const std::vector<std::uint8_t> text = busyFrame(640, 400, 2);
    Output small(800, 600, 4);
    scaler.drawWhole({640, 480, graphics}, colours, small.picture);
    Output large(1400, 1000, 4);
    scaler.drawWhole({640, 400, text}, colours, large.picture);
    EXPECT_EQ(firstDifference(large, scaledWhole(text, 640, 400, 1400, 1000, colours, 4)), "");
    scaler.drawWhole({640, 480, graphics}, colours, small.picture);
    EXPECT_EQ(firstDifference(small, scaledWhole(graphics, 640, 480, 800, 600, colours, 4)), "");
}

// The board in a window of 333x777 (a picture of 333x249): every line of the
// grid, one frame pixel wide, stays darker than the light grey squares on
// both sides of it, across and down.
TEST(PictureScaler, InASmallWindowEveryGridLineShows)
{
    testing::ObservedGame run("ENTER ESC N");
    ASSERT_EQ(run.run(), 0);
    const testing::Picture board = run.screenBeforeKey(2);
    OutputColours colours;
    for (std::size_t index = 0; index < 16; ++index)
        colours.palette[index] = screen::kPalette[index];
    Output output(333, 777, 4);
    PictureScaler scaler;
    scaler.drawWhole({board.widthPx, board.heightPx, board.colours}, colours, output.picture);
    const screen::PictureArea area = screen::pictureArea(333, 777);
    const auto green = [&](int x, int y) { return (output.at(area.xPx + x, area.yPx + y) >> 8) & 0xFF; };
    // The output positions that cover frame position s, along an axis.
    const auto covering = [](int s, int frameLength, int outputLength) {
        return std::pair{s * outputLength / frameLength, ((s + 1) * outputLength + frameLength - 1) / frameLength};
    };
    constexpr int kGrey = 0xAA;
    constexpr int kVisible = 0x20;  // darker than the squares by this much at least

    // The grid's lines are the frame columns and rows inside its frame that
    // are black from end to end. Each is checked where light grey squares
    // lie on both sides of it for a few pixels. Positions count across the
    // lines and along them.
    struct Direction {
        const char* name;
        bool vertical;
        int acrossFirst, acrossLast, alongFirst, alongLast;
    };
    const int left = puzzle::kInnerFrameTopLeft.x, right = puzzle::kInnerFrameBottomRight.x;
    const int top = puzzle::boardRowPx(puzzle::kInnerFrameTopLeft.y);
    const int bottom = puzzle::boardRowPx(puzzle::kInnerFrameBottomRight.y);
    const Direction directions[] = {{"vertical", true, left, right, top, bottom},
                                    {"horizontal", false, top, bottom, left, right}};
    for (const Direction& d : directions) {
        const auto framePixel = [&](int across, int along) {
            return d.vertical ? board.pixel(across, along) : board.pixel(along, across);
        };
        const auto outputGreen = [&](int across, int along) {
            return d.vertical ? green(across, along) : green(along, across);
        };
        const int acrossFrame = d.vertical ? board.widthPx : board.heightPx;
        const int acrossOutput = d.vertical ? area.widthPx : area.heightPx;
        const int alongFrame = d.vertical ? board.heightPx : board.widthPx;
        const int alongOutput = d.vertical ? area.heightPx : area.widthPx;
        int lines = 0;
        for (int u = d.acrossFirst + 4; u <= d.acrossLast - 4; ++u) {
            bool line = true;
            for (int v = d.alongFirst; v <= d.alongLast && line; ++v)
                line = framePixel(u, v) == screen::kBlack;
            if (!line)
                continue;
            ++lines;
            bool checked = false;
            for (int v = d.alongFirst + 3; v <= d.alongLast - 3 && !checked; ++v) {
                const auto [firstAlong, endAlong] = covering(v, alongFrame, alongOutput);
                bool open = true;
                for (int w = v - 3; w <= v + 3; ++w)
                    for (const int du : {-4, -3, -2, -1, 1, 2, 3, 4})
                        open = open && framePixel(u + du, w) == screen::kLightGrey;
                if (!open || endAlong - firstAlong != 1)
                    continue;
                checked = true;
                const auto [firstAcross, endAcross] = covering(u, acrossFrame, acrossOutput);
                unsigned darkest = 0xFF;
                for (int across = firstAcross; across < endAcross; ++across)
                    darkest = std::min(darkest, outputGreen(across, firstAlong));
                EXPECT_LE(darkest, kGrey - kVisible) << "the " << d.name << " line at " << u << ", at " << v;
            }
            EXPECT_TRUE(checked) << "no open place along the " << d.name << " line at " << u;
        }
        // 12 lines between the 13 columns of squares, 12 between the rows.
        EXPECT_EQ(lines, 12) << d.name;
    }
}

}  // namespace
}  // namespace xword::platform
