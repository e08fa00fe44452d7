#pragma once
// Reading back the snapshots the game wrote.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace xword::testing {

struct RgbImage {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row

    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
};

// Decodes the PNG file at `path`; nothing when it is missing or not a PNG.
std::optional<RgbImage> readPng(const std::filesystem::path& path);

}  // namespace xword::testing
