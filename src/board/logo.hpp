#pragma once
// The logo's pen strings (an X and the word WORD, each outline painted red)
// and the digit glyphs of the clue numbers. The header band draws the logo at
// scales 8 and 6, the title screen at scales 20 and 12.

#include <array>
#include <string_view>

namespace xword::board {

// Each piece starts at the pen position, the bottom left of its letter.
inline constexpr std::string_view kLogoX = "c4 ta0r3e9f9r3u3h9e9u3l3g9h9l3d3f9g9d3be3 p4,4 bg3br30";
inline constexpr std::string_view kLogoWTitle = "c4 br4 r4e4f4r4e4u20 l4 d18h8g8u18l4d20f4 be4 p4,4 br20bd4";
inline constexpr std::string_view kLogoWHeader = "c4 br4 r4e4f4r4e4u20 l4 d18h8g8u18l4d20f4 be4p4,4br20bd4";
inline constexpr std::string_view kLogoO = "c4 br6r12e2e2e2u12h6l12g6d12f6 bu4br1r10e2e1u10h3l10g3d10f3bu5br5";
inline constexpr std::string_view kLogoOFillTitle = "br8bf2 p4,4";
inline constexpr std::string_view kLogoOFillHeader = "br8bf2p4,4";
inline constexpr std::string_view kLogoRTitle = "c4 r3e3u6f9r3u3h9r6e3u6h3l15d24 bu15br6r6e2u2h2l6d6bg3 p4,4";
inline constexpr std::string_view kLogoRHeader = "c4 r3 e3 u6f9r3u3h9r6e3u8h3l15d24 bu14br6r6e2u2h2l6d6bg3 p4,4";
inline constexpr std::string_view kLogoDOutline = "c4 r18 e6 u12 h6l18 d24";
inline constexpr std::string_view kLogoDInner = "be4 r13e3u10 h3l13d16";
inline constexpr std::string_view kLogoDFill = "bg2 p4,4";

// Digit glyphs, index = the digit. Each starts at the bottom left of its
// digit, draws a figure 6 units high and ends at the bottom left of the next.
inline constexpr std::array<std::string_view, 10> kDigitGlyphs = {
    "bu1u4e1r1f1d4g1l1h1bd1br5",               // 0
    "bu5e1d6nl1r1br2",                         // 1
    "bu1e3u1h1l1g1d1bd3d1r3br2",               // 2
    "bu5e1r1f1d1g1nl1f1d1g1l1h1bd1br5",        // 3
    "bu3nr4e3d6nl1r1br2",                      // 4
    "bu6nr3d2r2f1d2g1l1nh1br4",                // 5
    "bu2e1r1f1d1g1l1h1u1u3e1r1bd6br3",         // 6
    "bu6r3d1g3d2br5",                          // 7
    "br1r1e1u1h1nl1e1u1h1l1g1d1f1g1d1f1br4",   // 8
    "bu1f1r1e1u4h1l1g1d1f1r1e1bd4br2",         // 9
};

}  // namespace xword::board
