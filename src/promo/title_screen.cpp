// The title screen: the framed title page, the two rentable advertising
// spaces and the blinking prompt.

#include <string>
#include <string_view>

#include "board/logo.hpp"
#include "flow/game.hpp"
#include "promo/texts.hpp"

namespace xword::flow {

namespace {

using screen::LineEnd;

// The title page between the frame, in screen pixels.
constexpr int kTitleLeft = 30, kTitleTop = 40, kTitleRight = 622, kTitleBottom = 399;

constexpr std::string_view kOuterOutline = "c15 r623 f8 d443 g8 l623 h8 u443 e8";
constexpr std::string_view kInnerOutline = "bd12 br8 r608 f4 d427 g4 l608 h4 u427 e4";

constexpr int kPromptShownSteps = 1600;
constexpr int kPromptHiddenSteps = 6000;

const std::string kEsc(1, '\x1B');

}  // namespace

// Draws the title page, blinks the prompt until a key and leaves for the game
// or, on Esc, for the closing screens.
void Game::titleScreen()
{
    display.selectGraphicsMode();

    // The frame: two white outlines with cut corners and a blue band between.
    display.setViewport(0, 0, screen::kScreenWidthPx - 1, screen::kScreenHeightPx - 1);
    display.plotPoint({8, 0}, screen::kBlack);
    display.drawPen(kOuterOutline);
    display.drawPen(kInnerOutline);
    display.plotPoint({16, 4}, screen::kBlue);
    display.drawPen("br4 c3");
    display.floodFillFromLastPoint({0, 0}, screen::kBlue, screen::kWhite);

    // From here on graphics coordinates are relative to the title page.
    display.setViewport(kTitleLeft, kTitleTop, kTitleRight, kTitleBottom);
    display.clearViewport();

    // The logo: the X at scale 20, the word at scale 12 on the line y = 120.
    display.plotPoint({40, 168});
    display.drawPen("s20");
    display.drawPen(board::kLogoX);
    display.drawPen("s12");
    float letterX = 170;
    display.plotPoint({letterX, 120}, screen::kBlack);
    display.drawPen(board::kLogoWTitle);
    letterX += 84;
    display.plotPoint({letterX, 120}, screen::kBlack);
    display.drawPen(board::kLogoO);
    display.drawPen(board::kLogoOFillTitle);
    letterX += 84;
    display.plotPoint({letterX, 120}, screen::kBlack);
    display.drawPen(board::kLogoRTitle);
    letterX += 66;
    display.plotPoint({letterX, 120}, screen::kBlack);
    display.drawPen(board::kLogoDOutline);
    display.drawPen(board::kLogoDInner);
    display.drawPen(board::kLogoDFill);

    // The texts and the white box around the game's name.
    display.setColour(screen::kWhite);
    display.setTextPosition(3, 5);
    display.print("PUZZLE #11", LineEnd::Yes);
    display.setTextPosition(3, 60);
    display.print("   April 24, 1995", LineEnd::Yes);
    display.drawLine({170, 124}, {476, 168}, screen::kWhite, screen::Shape::Box);
    display.setTextPosition(12, 36);
    display.print("QUORBELLA Crossword", LineEnd::Yes);
    display.setTextPosition(13, 29);
    display.print(promo::kPublisherCreditLine, LineEnd::Yes);
    display.setTextPosition(15, 37);
    display.print("", LineEnd::Yes);
    display.setTextPosition(16, 29);
    display.print("", LineEnd::Yes);
    display.setTextPosition(17, 7);
    display.print(promo::kReproductionNotice, LineEnd::Yes);

    // The two advertising bars, and the advertisement over their middle: its
    // black cells cut a window into both bars.
    const std::string bar(38, '\xDB');
    for (int row = 19; row <= 27; ++row) {
        display.setColour(screen::kLightGreen);
        display.setTextPosition(row, 3);
        display.print(bar);
        display.setColour(screen::kLightCyan);
        display.setTextPosition(row, 41);
        display.print(bar);
    }
    display.setColour(screen::kYellow);
    const std::string_view advertisement[] = {
        " These Two Spaces Are For Rent ",
        "  Only $30\xA7\xA7 (Cdn Funds) Each  ",
        "              Or               ",
        "        Both for $50\xA7\xA7         ",
        "                               ",
        promo::kTitleFaxLine,
    };
    int row = 20;
    for (const std::string_view line : advertisement) {
        display.setTextPosition(row++, 26);
        display.print(line, LineEnd::Yes);
    }
    display.setTextPosition(row, 26);
    display.print(promo::kTitleEmailLine);

    // The prompt blinks until a key: the key is read at the start of a cycle
    // and tested at its end, so a key always ends a whole cycle, prompt hidden.
    std::string titleKey;
    do {
        titleKey = keyboard.readKey();
        display.setTextPosition(30, 50);
        display.setColour(screen::kYellow);
        display.print("Press Any Key...");
        pc.waitSteps(kPromptShownSteps);
        display.setTextPosition(30, 50);
        display.setColour(screen::kBlack);
        display.print("Press Any Key...");
        pc.waitSteps(kPromptHiddenSteps);
    } while (titleKey.empty());

    display.setColour(screen::kWhite);
    if (titleKey == kEsc)
        closingScreens();
    display.clearViewport();
}

}  // namespace xword::flow
