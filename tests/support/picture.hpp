/*
 * Turns a decoded RGB image or a presented frame into one flat array of palette indexes, so that
 * both can be compared with == or queried alike. Loading a PNG decodes it and then maps each pixel
 * through the palette. The query methods pass the picture itself to the shared templates, which
 * read it back through pixel().
 */
#pragma once
// A screen as colour indexes, from a snapshot PNG or a presented frame, read
// with the helpers of support/pixels.hpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/font.hpp"
#include "screen/host.hpp"
#include "screen/palette.hpp"
#include "support/pixels.hpp"
#include "support/png_reader.hpp"

namespace xword::testing {

struct Picture {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> colours;  // row by row; 255 for a colour outside the palette

    // No bounds check: x must lie in 0 to widthPx - 1 and y in 0 to heightPx - 1. At width 640,
    // (3, 2) reads index 1283.
    int pixel(int x, int y) const { return colours[static_cast<std::size_t>(y * widthPx + x)]; }

    static Picture of(const screen::Frame& frame)
    {
        return {frame.widthPx, frame.heightPx, {frame.pixels.begin(), frame.pixels.end()}};
    }

    static Picture of(const RgbImage& image)
    {
        Picture picture{image.widthPx, image.heightPx, {}};
        picture.colours.reserve(static_cast<std::size_t>(image.widthPx * image.heightPx));
        for (int y = 0; y < image.heightPx; ++y) {
            for (int x = 0; x < image.widthPx; ++x) {
                std::uint8_t index = 255;
                // The search runs on after a match, so of two equal palette entries the higher
                // index would win.
                for (std::uint8_t c = 0; c < 16; ++c)
                    if (screen::kPalette[c] == image.at(x, y))
                        index = c;
                picture.colours.push_back(index);
            }
        }
        return picture;
    }

    static std::optional<Picture> load(const std::filesystem::path& png)
    {
        const std::optional<RgbImage> image = readPng(png);
        if (!image)
            return std::nullopt;
        return of(*image);
    }

    bool cellShows(int row, int column, unsigned char character, int ink) const
    {
        // The qualification is needed: inside the class the member's name hides the free template.
        return testing::cellShows(*this, row, column, character, ink);
    }
    std::string textAt(int row, int column, int length, int ink) const
    {
        return testing::textAt(*this, row, column, length, ink);
    }
    int count(int colour, int x1, int y1, int x2, int y2) const
    {
        return countOfColour(*this, colour, x1, y1, x2, y2);
    }

    friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace xword::testing
