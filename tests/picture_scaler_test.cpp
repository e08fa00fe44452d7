// The scaler that draws frames into a window's surface: what a frame's
// changed rectangles leave in outputs of many sizes equals the whole frame
// scaled into the middle 4:3 area, black around it: nearest-neighbour at a
// whole multiple of the screen, else each output pixel the mean of what it
// covers of the frame enlarged to the next whole multiple; in a window
// between whole multiples every line of the grid weighs the same; and in a
// small window every line of the grid still shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// A frame like the game's: runs of one colour along each row, of lengths
// from 1 to 40, with rows repeated now and then, so that output columns and
// rows of one colour come in runs of every length.
std::vector<std::uint8_t> runsFrame(int widthPx, int heightPx, int seed)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(widthPx * heightPx));
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(seed);
    const auto next = [&state](std::uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (int y = 0; y < heightPx; ++y) {
        std::uint8_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * widthPx;
        if (y > 0 && next(3) == 0) {
            std::memcpy(row, row - widthPx, static_cast<std::size_t>(widthPx));
            continue;
        }
        for (int x = 0; x < widthPx;) {
            const int length = 1 + static_cast<int>(next(40));
            const auto colour = static_cast<std::uint8_t>(next(16));
            for (int end = std::min(widthPx, x + length); x < end; ++x)
                row[static_cast<std::size_t>(x)] = colour;
        }
    }
    return pixels;
}

// The area shows a whole multiple of the screen's 640x480.
bool atAWholeMultiple(const screen::PictureArea& area)
{
    return area.widthPx >= 640 && area.widthPx % 640 == 0 && area.heightPx % 480 == 0;
}

// The 8-bit channels of output pixel (x, y) of the area, by the definition
// of a picture between whole multiples: the frame made k times as large by
// repeating each pixel k times along each axis, k = ceil(area / frame) (1
// for an area smaller than the frame), then each output pixel the mean of
// the pixels of that large picture it covers, each by the part of it that
// lies there, rounded to the nearest value (halves up).
std::array<long long, 3> referenceChannels(const std::vector<std::uint8_t>& frame, int frameWidthPx, int frameHeightPx,
                                           const screen::PictureArea& area, int x, int y)
{
    // Along an axis: the large picture's positions output position i
    // covers, as (frame position, length in 1/outputLength of a large
    // pixel), and the large picture's length.
    const auto along = [](long long i, long long frameLength, long long outputLength) {
        const long long k = std::max(1LL, (outputLength + frameLength - 1) / frameLength);
        const long long largeLength = k * frameLength;
        std::vector<std::pair<long long, long long>> covered;
        const long long begin = i * largeLength;
        const long long end = (i + 1) * largeLength;
        for (long long j = begin / outputLength; j * outputLength < end; ++j)
            covered.emplace_back(j / k, std::min(end, (j + 1) * outputLength) - std::max(begin, j * outputLength));
        return std::pair{covered, largeLength};
    };
    const auto [columns, largeWidth] = along(x, frameWidthPx, area.widthPx);
    const auto [rows, largeHeight] = along(y, frameHeightPx, area.heightPx);
    std::array<long long, 3> sum{};
    for (const auto& [row, rowLength] : rows)
        for (const auto& [column, columnLength] : columns) {
            const std::uint32_t rgb = screen::kPalette[frame[static_cast<std::size_t>(row * frameWidthPx + column)]];
            for (int channel = 0; channel < 3; ++channel)
                sum[static_cast<std::size_t>(channel)] +=
                    rowLength * columnLength * ((rgb >> (16 - 8 * channel)) & 0xFF);
        }
    const long long total = largeWidth * largeHeight;
    for (long long& channel : sum)
        channel = (2 * channel + total) / (2 * total);
    return sum;
}

// The whole frame scaled as the definition says: at a whole multiple of the
// screen each output pixel of the area takes the frame pixel under its
// centre; at any other size it mixes, as referenceChannels says.
std::vector<std::uint32_t> scaledWhole(const std::vector<std::uint8_t>& frame, int frameWidthPx, int frameHeightPx,
                                       int outputWidthPx, int outputHeightPx, const OutputColours& colours,
                                       int bytesPerPixel)
{
    const screen::PictureArea area = screen::pictureArea(outputWidthPx, outputHeightPx);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outputWidthPx * outputHeightPx),
                                   lowBytes(colours.black, bytesPerPixel));
    for (int y = area.yPx; y < area.yPx + area.heightPx; ++y) {
        const auto row = static_cast<int>(std::floor((y - area.yPx + 0.5) * frameHeightPx / area.heightPx));
        for (int x = area.xPx; x < area.xPx + area.widthPx; ++x) {
            std::uint32_t value = 0;
            if (atAWholeMultiple(area)) {
                const auto column = static_cast<int>(std::floor((x - area.xPx + 0.5) * frameWidthPx / area.widthPx));
                value = colours.palette[frame[static_cast<std::size_t>(row * frameWidthPx + column)]];
            } else {
                const std::array<long long, 3> rgb =
                    referenceChannels(frame, frameWidthPx, frameHeightPx, area, x - area.xPx, y - area.yPx);
                value = colours.opaque;
                for (std::size_t channel = 0; channel < 3; ++channel)
                    value |= (static_cast<std::uint32_t>(rgb[channel]) >> colours.channels[channel].loss)
                             << colours.channels[channel].shift;
            }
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
    bool inRuns = false;
};

TEST(PictureScaler, ChangedRectanglesLeaveTheWholeFrameScaled)
{
    const std::vector<SizeCase> sizes = {
        {640, 480, 4},    // the frame's own size
        {1280, 960, 4},   // whole multiples
        {1920, 1440, 4},
        {2560, 1920, 4},
        {800, 600, 4},    // 4:3, not a multiple: mixed
        {900, 675, 4},
        {1366, 1024, 4},
        {1000, 500, 4},   // wide: black bars left and right
        {700, 900, 4},    // tall: black bars above and below
        {641, 481, 4},    // a pixel over
        {160, 120, 4},    // smaller than the frame: mixed
        {333, 777, 4},
        {620, 465, 3},    // graphics smaller; text mode narrower but taller
        {1280, 960, 3},   // other pixel widths
        {1000, 750, 3},
        {1000, 750, 2},
        {800, 600, 1},
    };
    const std::vector<FrameCase> frames = {
        {"graphics", 640, 480, {{69, 90, 37, 2}, {24, 368, 288, 16}, {0, 0, 1, 1}, {639, 479, 1, 1}}},
        {"text mode", 640, 400, {{0, 0, 640, 16}, {8 * 30, 16 * 12, 8 * 20, 16}, {632, 384, 8, 16}}},
        {"graphics in runs", 640, 480, {{69, 90, 37, 2}, {24, 368, 288, 16}, {100, 200, 300, 100}}, true},
    };
    const OutputColours colours = testColours();
    for (const FrameCase& frameCase : frames) {
        const std::vector<std::uint8_t> before = frameCase.inRuns ? runsFrame(frameCase.widthPx, frameCase.heightPx, 0)
                                                                  : busyFrame(frameCase.widthPx, frameCase.heightPx, 0);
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

// A line of the grid, one frame pixel wide: a frame column (vertical) or
// row, black from end to end inside the grid's frame, and the places along
// it where light grey squares lie on both sides of it for 4 pixels, from 3
// pixels before to 3 after.
struct GridLine {
    bool vertical = false;
    int across = 0;
    std::vector<int> open;
};

// The board's grid lines, across and down. Positions count across the
// lines and along them.
std::vector<GridLine> gridLines(const testing::Picture& board)
{
    const int left = puzzle::kInnerFrameTopLeft.x, right = puzzle::kInnerFrameBottomRight.x;
    const int top = puzzle::boardRowPx(puzzle::kInnerFrameTopLeft.y);
    const int bottom = puzzle::boardRowPx(puzzle::kInnerFrameBottomRight.y);
    std::vector<GridLine> lines;
    for (const bool vertical : {true, false}) {
        const auto framePixel = [&](int across, int along) {
            return vertical ? board.pixel(across, along) : board.pixel(along, across);
        };
        const int acrossFirst = vertical ? left : top, acrossLast = vertical ? right : bottom;
        const int alongFirst = vertical ? top : left, alongLast = vertical ? bottom : right;
        for (int u = acrossFirst + 4; u <= acrossLast - 4; ++u) {
            bool line = true;
            for (int v = alongFirst; v <= alongLast && line; ++v)
                line = framePixel(u, v) == screen::kBlack;
            if (!line)
                continue;
            GridLine found{vertical, u, {}};
            for (int v = alongFirst + 3; v <= alongLast - 3; ++v) {
                bool open = true;
                for (int w = v - 3; w <= v + 3; ++w)
                    for (const int du : {-4, -3, -2, -1, 1, 2, 3, 4})
                        open = open && framePixel(u + du, w) == screen::kLightGrey;
                if (open)
                    found.open.push_back(v);
            }
            lines.push_back(found);
        }
    }
    return lines;
}

// The board's picture, as the game shows it.
testing::Picture boardPicture()
{
    testing::ObservedGame run("ENTER ESC N");
    EXPECT_EQ(run.run(), 0);
    return run.screenBeforeKey(2);
}

OutputColours trueColours()
{
    OutputColours colours;
    for (std::size_t index = 0; index < 16; ++index)
        colours.palette[index] = screen::kPalette[index];
    return colours;
}

// The output positions that cover frame position s, along an axis.
std::pair<int, int> covering(int s, int frameLength, int outputLength)
{
    return {s * outputLength / frameLength, ((s + 1) * outputLength + frameLength - 1) / frameLength};
}

// The board in a window of 333x777 (a picture of 333x249): every line of the
// grid, one frame pixel wide, stays darker than the light grey squares on
// both sides of it, across and down.
TEST(PictureScaler, InASmallWindowEveryGridLineShows)
{
    const testing::Picture board = boardPicture();
    Output output(333, 777, 4);
    PictureScaler scaler;
    scaler.drawWhole({board.widthPx, board.heightPx, board.colours}, trueColours(), output.picture);
    const screen::PictureArea area = screen::pictureArea(333, 777);
    const auto green = [&](int x, int y) { return (output.at(area.xPx + x, area.yPx + y) >> 8) & 0xFF; };
    constexpr int kGrey = 0xAA;
    constexpr int kVisible = 0x20;  // darker than the squares by this much at least

    // Each line is checked at the first open place along it that one output
    // position covers alone.
    int lines[2] = {};
    for (const GridLine& line : gridLines(board)) {
        const char* name = line.vertical ? "vertical" : "horizontal";
        const auto outputGreen = [&](int across, int along) {
            return line.vertical ? green(across, along) : green(along, across);
        };
        const int acrossFrame = line.vertical ? board.widthPx : board.heightPx;
        const int acrossOutput = line.vertical ? area.widthPx : area.heightPx;
        const int alongFrame = line.vertical ? board.heightPx : board.widthPx;
        const int alongOutput = line.vertical ? area.heightPx : area.widthPx;
        ++lines[line.vertical ? 0 : 1];
        bool checked = false;
        for (const int v : line.open) {
            const auto [firstAlong, endAlong] = covering(v, alongFrame, alongOutput);
            if (endAlong - firstAlong != 1)
                continue;
            checked = true;
            const auto [firstAcross, endAcross] = covering(line.across, acrossFrame, acrossOutput);
            unsigned darkest = 0xFF;
            for (int across = firstAcross; across < endAcross; ++across)
                darkest = std::min(darkest, outputGreen(across, firstAlong));
            EXPECT_LE(darkest, kGrey - kVisible) << "the " << name << " line at " << line.across << ", at " << v;
            break;
        }
        EXPECT_TRUE(checked) << "no open place along the " << name << " line at " << line.across;
    }
    // 12 lines between the 13 columns of squares, 12 between the rows.
    EXPECT_EQ(lines[0], 12) << "vertical";
    EXPECT_EQ(lines[1], 12) << "horizontal";
}

// The board in windows between whole multiples: the picture is the
// reference picture scaled from the definition, pixel for pixel; each line
// of the grid, one frame pixel wide, weighs as much as the scale across it
// wherever it runs between light grey squares (its darkness summed across
// it, black 1 and the squares' grey 0), as much as in the reference
// picture; and each edge of it blends over one output pixel at most, so at
// most two pixels across it are neither grey nor black.
TEST(PictureScaler, BetweenWholeMultiplesEveryGridLineWeighsTheSame)
{
    const testing::Picture board = boardPicture();
    constexpr double kGrey = 0xAA;
    for (const auto& [width, height] : {std::pair{900, 675}, std::pair{1000, 750}, std::pair{1366, 1024}}) {
        Output output(width, height, 4);
        PictureScaler scaler;
        scaler.drawWhole({board.widthPx, board.heightPx, board.colours}, trueColours(), output.picture);
        EXPECT_EQ(firstDifference(output, scaledWhole(board.colours, board.widthPx, board.heightPx, width, height,
                                                      trueColours(), 4)),
                  "")
            << width << "x" << height;
        const screen::PictureArea area = screen::pictureArea(width, height);
        int checked = 0;
        for (const GridLine& line : gridLines(board)) {
            const int acrossFrame = line.vertical ? board.widthPx : board.heightPx;
            const int acrossOutput = line.vertical ? area.widthPx : area.heightPx;
            const int alongFrame = line.vertical ? board.heightPx : board.widthPx;
            const int alongOutput = line.vertical ? area.heightPx : area.widthPx;
            const double scale = static_cast<double>(acrossOutput) / acrossFrame;
            // The output pixels across the line and one frame pixel of grey
            // on either side.
            const int firstAcross = covering(line.across - 1, acrossFrame, acrossOutput).first;
            const int endAcross = covering(line.across + 1, acrossFrame, acrossOutput).second;
            // Every few places along the line, an output position among
            // those the open place covers.
            for (std::size_t i = 0; i < line.open.size(); i += 5) {
                const int along = covering(line.open[i], alongFrame, alongOutput).first;
                double weight = 0;
                double referenceWeight = 0;
                int blended = 0;
                for (int across = firstAcross; across < endAcross; ++across) {
                    const int x = line.vertical ? across : along;
                    const int y = line.vertical ? along : across;
                    const double green = (output.at(area.xPx + x, area.yPx + y) >> 8) & 0xFF;
                    const double reference =
                        static_cast<double>(referenceChannels(board.colours, board.widthPx, board.heightPx, area, x, y)[1]);
                    weight += (kGrey - green) / kGrey;
                    referenceWeight += (kGrey - reference) / kGrey;
                    blended += green != 0 && green != kGrey ? 1 : 0;
                }
                const std::string where = std::to_string(width) + "x" + std::to_string(height) + ", the " +
                                          (line.vertical ? "vertical" : "horizontal") + " line at " +
                                          std::to_string(line.across) + ", at " + std::to_string(line.open[i]);
                EXPECT_NEAR(weight, scale, 0.01) << where;
                EXPECT_NEAR(weight, referenceWeight, 0.01) << where;
                EXPECT_LE(blended, 2) << where;
                ++checked;
            }
        }
        EXPECT_GT(checked, 100) << width << "x" << height;
    }
}

}  // namespace
}  // namespace xword::platform
