#pragma once
// The 8x16 code page 437 font of the character cells: 256 glyphs of 16 rows,
// one byte per row, bit 7 the leftmost pixel.

#include <array>
#include <cstdint>

namespace xword::screen {

inline constexpr int kGlyphWidthPx = 8;
inline constexpr int kGlyphHeightPx = 16;

extern const std::array<std::uint8_t, 4096> kFontGlyphs;

// Row `row` (0..15) of the glyph of `code`.
inline std::uint8_t glyphRow(std::uint8_t code, int row)
{
    return kFontGlyphs[static_cast<std::size_t>(code) * kGlyphHeightPx + static_cast<std::size_t>(row)];
}

}  // namespace xword::screen
