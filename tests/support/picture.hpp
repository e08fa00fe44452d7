#pragma once
// A screen as colour indexes, from a snapshot PNG or a presented frame, and
// the text and pixels the player sees on it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/font.hpp"
#include "screen/host.hpp"
#include "screen/palette.hpp"
#include "support/png_reader.hpp"

namespace xword::testing {

struct Picture {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> colours;  // row by row; 255 for a colour outside the palette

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

    // True when the 8x16 character cell at (row, column), from 1, shows
    // `character` in `ink` on black.
    bool cellShows(int row, int column, unsigned char character, int ink) const
    {
        for (int line = 0; line < 16; ++line) {
            const std::uint8_t bits = screen::glyphRow(character, line);
            for (int bit = 0; bit < 8; ++bit) {
                const int expected = (bits & (0x80 >> bit)) ? ink : 0;
                if (pixel((column - 1) * 8 + bit, (row - 1) * 16 + line) != expected)
                    return false;
            }
        }
        return true;
    }

    // The text shown from (row, column) on in `ink`; '?' where a cell shows
    // no character in that colour.
    std::string textAt(int row, int column, int length, int ink) const
    {
        std::string text;
        for (int i = 0; i < length; ++i) {
            char found = '?';
            for (int code = 32; code < 256 && found == '?'; ++code)
                if (cellShows(row, column + i, static_cast<unsigned char>(code), ink))
                    found = static_cast<char>(code);
            text += found;
        }
        return text;
    }

    // How many pixels of the rectangle (x1,y1)-(x2,y2), corners included, have `colour`.
    int count(int colour, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += pixel(x, y) == colour;
        return n;
    }

    friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace xword::testing
