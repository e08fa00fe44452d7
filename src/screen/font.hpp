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

// Writes row `row` of the glyph of `code` as 8 colour indexes: `ink` where
// the glyph has a pixel, `ground` elsewhere.
inline void expandGlyphRow(std::uint8_t code, int row, std::uint8_t ink, std::uint8_t ground, std::uint8_t* out)
{
    const std::uint8_t bits = glyphRow(code, row);
    for (int bit = 0; bit < kGlyphWidthPx; ++bit)
        out[bit] = (bits & (0x80 >> bit)) ? ink : ground;
}

}  // namespace xword::screen
