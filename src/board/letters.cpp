// The player's letters as blue vector glyphs, and the red cursor underline.

#include <string_view>

#include "flow/game.hpp"

namespace xword::flow {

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

// The cursor's two 13-pixel lines from the anchor, each from a pen placed
// invisibly on the cell ground.
void drawCursorLines(screen::Display& display, int cursorX, int cursorY, int colour)
{
    const double x = cursorX;
    for (const double y : {static_cast<double>(cursorY), cursorY + 1.0}) {
        display.plotPoint({x, y}, screen::kLightGrey);
        display.drawLineFromLastPoint({0, 0}, {x + 12, y}, colour);
    }
}

}  // namespace

void Game::fillGlyphTable()
{
    for (std::size_t k = 1; k <= 26; ++k) {
        if (k == kLetterR)
            glyphTable[k] = glyphTable[kLetterP] + "f6";
        else
            glyphTable[k] = std::string(kLetterGlyphs[k]);
    }
}

// Draws `letter to draw` from the pen position in `letter colour`; nothing
// for "" or for a character without a glyph.
void Game::drawLetter()
{
    if (letterToDraw.empty())
        return;
    const int k = static_cast<unsigned char>(letterToDraw[0]) - 64;
    if (k < 1 || k > 26)
        return;
    display.drawPen("c=" + display.penVariableReference(letterColour) + glyphTable[static_cast<std::size_t>(k)]);
}

void Game::drawCursor()
{
    drawCursorLines(display, cursorX, cursorY, screen::kRed);
}

void Game::eraseCursor()
{
    drawCursorLines(display, cursorX, cursorY, screen::kLightGrey);
}

// Repaints the cell's ground from its letter anchor up to black, which takes
// its letter away, then draws the cursor again.
void Game::eraseCell()
{
    const screen::Point anchor{static_cast<double>(cursorX + 1), static_cast<double>(cursorY - 2)};
    display.plotPoint(anchor, screen::kLightGrey);
    display.floodFill(anchor, screen::kLightGrey, screen::kBlack);
    drawCursor();
}

}  // namespace xword::flow
