// The player's letters and the cursor underline.

#include "board/letters.hpp"

namespace xword::board {

namespace {

// Pen strings of "A" to "Z" except R, drawn from the letter anchor (the
// letter's bottom left corner); each letter is 12 units high.
constexpr std::array<std::string_view, 27> kLetterGlyphs = {
    "",
    "br2u5nr8u3e4f4d8",                  // A
    "br2r4e2u2h2nl4e2u2h2l4d12",         // B
    "br3r4e2u1bu7u1h1l5g2d8f2",          // C
    "br2r6e3u6h3l5nl1d12",               // D
    "br2nr6u6nr4u6r6",                   // E
    "br2u6nr4u6r6",                      // F
    "br4bu4u1r4d3g2l4h2u8e2r5f1d1",      // G
    "br2u6nr6u6br6d12",                  // H
    "br5r1nr1u12nl1r1",                  // I
    "br2bu3r1nr1d2f1r2e1u11nl2r1",       // J
    "br1r1u6r1ne6r2f4d2bl1bh6u6l1",      // K
    "br8nu2l6nu1br1u12l1d1",             // L
    "br2u12bd1f4e4nu1d11",               // M
    "br2u12bd2f8nu10d2",                 // N
    "br3r4e2u8h2l4g2d8f2",               // O
    "br4u12r5f1d4g1l5",                  // P
    "br3nh1r4e2u8h2l4g2d8f1e2r3f3",      // Q
    "",                                  // R: P with its leg
    "br2bu3d1f2r4e2u2h2l4h2u2e2r4f2d1",  // S
    "br2bu11u1r8d1bl4nu1d11nl1r1",       // T
    "br2bu2nu10f2r4e2u10",               // U
    "br2bu4nu8f4e4u8",                   // V
    "br2bu1nu11f1e3f3e1u11",             // W
    "br2u2e8u2bl8d2f8d2",                // X
    "br2bu12d4f3d5nl1r1br2bu12d4g3",     // Y
    "br2bu11u1r8d2g8d2r8u1",             // Z
};

constexpr int kLetterR = 18;
constexpr int kLetterP = 16;

}  // namespace

void Letters::fillGlyphTable()
{
    for (std::size_t k = 1; k <= 26; ++k) {
        if (k == kLetterR)
            glyphTable_[k] = glyphTable_[kLetterP] + "f6";
        else
            glyphTable_[k] = std::string(kLetterGlyphs[k]);
    }
}

void Letters::drawLetter(std::string_view letter, int colour)
{
    if (letter.empty())
        return;
    const int k = static_cast<unsigned char>(letter[0]) - 64;
    if (k < 1 || k > 26)
        return;
    letterColour_ = static_cast<std::int16_t>(colour);
    display_.drawPen("c=" + display_.penVariableReference(letterColour_) + glyphTable_[static_cast<std::size_t>(k)]);
}

void Letters::drawCursor(puzzle::BoardPoint anchor)
{
    drawCursorLines(anchor, screen::kRed);
}

void Letters::eraseCursor(puzzle::BoardPoint anchor)
{
    drawCursorLines(anchor, screen::kLightGrey);
}

void Letters::eraseCell(puzzle::BoardPoint anchor)
{
    const screen::Point start = puzzle::letterAnchor(anchor).logical();
    display_.plotPoint(start, screen::kLightGrey);
    display_.floodFill(start, screen::kLightGrey, screen::kBlack);
    drawCursor(anchor);
}

// The cursor's two lines from the anchor, each from a pen placed invisibly
// on the cell ground.
void Letters::drawCursorLines(puzzle::BoardPoint anchor, int colour)
{
    const double x = anchor.x;
    for (const double y : {static_cast<double>(anchor.y), anchor.y + 1.0}) {
        display_.plotPoint({x, y}, screen::kLightGrey);
        display_.drawLineFromLastPoint({0, 0}, {x + puzzle::kCursorLengthPx - 1, y}, colour);
    }
}

}  // namespace xword::board
