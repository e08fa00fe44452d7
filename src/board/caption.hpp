#pragma once

// The red credit line that runs down the right-hand side of the grid:
// "(C) '95 BY VERRAND OSK". Drawn as one pen string "ta-90" + the pieces + "ta0".
// Unrotated, each piece is a capital 12 units high standing on the base line: it
// starts at the bottom left of its glyph and ends with a blind move to the bottom
// left of the next one (the gaps between words ride on those moves). The first
// piece also selects red. 176 units in all.

#include <array>
#include <string_view>

namespace xword::board {

inline constexpr std::array<std::string_view, 18> kCaptionPieces{
    "c4br2h2u8e2bd12br2",                 // (
    "bu2br8g2l4h2u8e2r4f2bd10br2",        // C
    "e2u8h2bd12br8",                      // )
    "bu12d3bd9br2",                       // '
    "bu2f2r4e2u8h2l4g2d2f2r6bd6br2",      // 9
    "bu2f2r4e2u3h2l6u5r8bd12br6",         // 5
    "u12r6f2d2g2nl6f2d2g2l6br10",         // B
    "br4u8nh4e4bd12br6",                  // Y
    "bu12d8f4e4u8bd12br2",                // V
    "nr8u6nr6u6r8bd12br2",                // E
    "u12r6f2d2g2nl6f2d4br2",              // R
    "u12r6f2d2g2nl6f2d4br2",              // R
    "u8e4f4d3nl8d5br2",                   // A
    "u12f8nd4u8bd12br2",                  // N
    "u12r5f3d6g3l5br14",                  // D
    "bu3u6e3r2f3d6g3l2h3bd3br10",         // O
    "bu2f2r4e2u2h2l4h2u2e2r4f2bd10br2",   // S
    "u12bd8e8bg5f5d2br2",                 // K
};

}  // namespace xword::board
