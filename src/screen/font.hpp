#pragma once
// The 8x16 code page 437 font of the character cells: 256 glyphs of 16 rows,
// one byte per row, bit 7 the leftmost pixel.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace xword::screen {

inline constexpr int kGlyphWidthPx = 8;
inline constexpr int kGlyphHeightPx = 16;

extern const std::array<std::uint8_t, 4096> kFontGlyphs;

// Row `row` (0..15) of the glyph of `code`.
inline std::uint8_t glyphRow(std::uint8_t code, int row)
{
    return kFontGlyphs[static_cast<std::size_t>(code) * kGlyphHeightPx + static_cast<std::size_t>(row)];
}

namespace detail {

// For each glyph row's bits, the eight bytes of its pixels as they lie in
// memory, 0xFF where the glyph has a pixel: byte 0 for bit 7, the leftmost.
constexpr std::array<std::uint64_t, 256> makeGlyphRowMasks()
{
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned pixel = 0; pixel < kGlyphWidthPx; ++pixel) {
            if ((bits & (0x80u >> pixel)) == 0)
                continue;
            const unsigned byte = std::endian::native == std::endian::little ? pixel : kGlyphWidthPx - 1 - pixel;
            masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    }
    return masks;
}

inline constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = makeGlyphRowMasks();

}  // namespace detail

// Writes row `row` of the glyph of `code` as 8 colour indexes: `ink` where
// the glyph has a pixel, `ground` elsewhere; all eight in one store.
inline void expandGlyphRow(std::uint8_t code, int row, std::uint8_t ink, std::uint8_t ground, std::uint8_t* out)
{
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    const std::uint64_t mask = detail::kGlyphRowMasks[glyphRow(code, row)];
    const std::uint64_t pixels = (mask & (ink * kEveryByte)) | (~mask & (ground * kEveryByte));
    std::memcpy(out, &pixels, sizeof pixels);
}

}  // namespace xword::screen
