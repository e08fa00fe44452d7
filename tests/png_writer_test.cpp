/*
 * Writes palette-index frames to PNG files in a temporary directory and reads them back to compare
 * size and colours. Failed writes must return false and leave nothing in the directory. Where an
 * error string is passed, it must name the path on a single line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/headless/png_writer.hpp"
#include "support/png_reader.hpp"
#include "support/process.hpp"

namespace {

using xword::platform::writePng;
using xword::testing::readPng;
using xword::testing::TemporaryDirectory;

TEST(WritePng, WritesTheFrameInPaletteColours)
{
    TemporaryDirectory directory;
    std::vector<std::uint8_t> pixels(640 * 400, 7);
    // The marked pixels are both ends of the first row, the start of the last row and one
    // mid-frame, so swapped axes or a wrong row stride would misplace them.
    pixels[0] = 0;
    pixels[639] = 4;
    pixels[399 * 640] = 9;
    pixels[200 * 640 + 320] = 15;
    const auto path = directory.path() / "frame.png";

    std::string error;
    ASSERT_TRUE(writePng({640, 400, pixels}, path, &error)) << error;

    const auto image = readPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->widthPx, 640);
    EXPECT_EQ(image->heightPx, 400);
    EXPECT_EQ(image->at(0, 0), 0x000000u);
    EXPECT_EQ(image->at(639, 0), 0xAA0000u);
    EXPECT_EQ(image->at(0, 399), 0x5555FFu);
    EXPECT_EQ(image->at(320, 200), 0xFFFFFFu);
    EXPECT_EQ(image->at(321, 200), 0xAAAAAAu);
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "frame.png.tmp"));
}

TEST(WritePng, ReportsAFailureInsteadOfWriting)
{
    TemporaryDirectory directory;
    const std::vector<std::uint8_t> pixels(640 * 480, 1);
    const auto path = directory.path() / "missing" / "frame.png";

    std::string error;
    EXPECT_FALSE(writePng({640, 480, pixels}, path, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    // An empty frame fails although its directory exists; the error argument may be left out.
    EXPECT_FALSE(writePng({0, 0, {}}, directory.path() / "empty.png"));
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
