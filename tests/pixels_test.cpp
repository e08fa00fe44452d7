/*
 * Checks the conversion of palette-index frames to 32-bit pixels, as ARGB values and in RGBA byte
 * order. Output buffers are filled beforehand with a known value, so skipped pixels and stray
 * writes both show. The rectangle test takes a whole-frame conversion as its reference, then pins
 * one absolute colour, since two equally wrong results would still agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/shared/pixels.hpp"

namespace {

TEST(ConvertToArgb, GivesThePaletteColoursOpaque)
{
    struct Case {
        std::uint8_t index;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0, 0xFF000000}, {1, 0xFF0000AA}, {6, 0xFFAA5500}, {7, 0xFFAAAAAA},
        {8, 0xFF555555}, {12, 0xFFFF5555}, {14, 0xFFFFFF55}, {15, 0xFFFFFFFF},
    };
    // One column per case, two rows, so that a mix-up of rows and columns shows.
    constexpr int kWidthPx = std::size(cases);
    std::vector<std::uint8_t> pixels(kWidthPx * 2);
    for (int x = 0; x < kWidthPx; ++x) {
        pixels[x] = cases[x].index;
        // The second row runs the cases backwards: with eight cases, pixels[8] takes index 15 and
        // pixels[15] takes index 0.
        pixels[kWidthPx + x] = cases[kWidthPx - 1 - x].index;
    }
    std::vector<std::uint32_t> argb(pixels.size(), 0x12345678);
    xword::platform::convertToArgb({kWidthPx, 2, pixels}, argb);
    for (int x = 0; x < kWidthPx; ++x) {
        EXPECT_EQ(argb[x], cases[x].argb) << "index " << int(cases[x].index);
        EXPECT_EQ(argb[kWidthPx + x], cases[kWidthPx - 1 - x].argb) << "second row, index " << int(cases[x].index);
    }
}

TEST(ConvertToArgb, FillsAWholeTextModeFrame)
{
    std::vector<std::uint8_t> pixels(640 * 400, 1);
    pixels.back() = 14;
    // The output has room for 80 rows more than the frame; their zeros, from element 256000 on,
    // must survive.
    std::vector<std::uint32_t> argb(640 * 480, 0);
    xword::platform::convertToArgb({640, 400, pixels}, argb);
    EXPECT_EQ(argb[0], 0xFF0000AAu);
    EXPECT_EQ(argb[640 * 400 - 1], 0xFFFFFF55u);
    EXPECT_EQ(argb[640 * 400], 0u) << "nothing is written past the frame";
}

TEST(ConvertToRgba, ARectangleWritesOnlyItsOwnPixels)
{
    std::vector<std::uint8_t> pixels(640 * 480, 4);
    std::vector<std::uint32_t> whole(pixels.size());
    xword::platform::convertToRgba({640, 480, pixels}, whole);
    std::vector<std::uint32_t> rgba(pixels.size(), 0x12345678);
    const xword::screen::FrameRect area{10, 20, 30, 2};
    xword::platform::convertToRgba({640, 480, pixels}, area, rgba);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The far edges are exclusive: x runs from 10 to 39 and y from 20 to 21, 60 pixels in
            // all.
            const bool inArea = x >= 10 && x < 40 && y >= 20 && y < 22;
            const std::uint32_t value = rgba[static_cast<std::size_t>(y * 640 + x)];
            ASSERT_EQ(value, inArea ? whole[static_cast<std::size_t>(y * 640 + x)] : 0x12345678u)
                << "(" << x << ", " << y << ")";
        }
    }
    // On a little-endian machine this value lies in memory as AA 00 00 FF: red, green, blue,
    // alpha.
    EXPECT_EQ(rgba[20 * 640 + 10], 0xFF0000AAu) << "red, its bytes in memory order";
}

}  // namespace
