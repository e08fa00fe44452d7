// The title screen.

#include "promo/title_screen.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "promo/texts.hpp"
#include "puzzle/logo.hpp"
#include "screen/pen_figure.hpp"
#include "screen/key_strings.hpp"
#include "screen/text_segments.hpp"

namespace xword::promo {

namespace {

using screen::LineEnd;
using screen::TextSegment;

// The title page between the frame, in screen pixels.
constexpr int kTitleLeft = 30, kTitleTop = 40, kTitleRight = 622, kTitleBottom = 399;

constexpr std::string_view kOuterOutline = "c15 r623 f8 d443 g8 l623 h8 u443 e8";
constexpr std::string_view kInnerOutline = "bd12 br8 r608 f4 d427 g4 l608 h4 u427 e4";

constexpr int kPromptShownSteps = 1600;
constexpr int kPromptHiddenSteps = 6000;

constexpr int kAsIs = screen::kDefaultColour;

// The puzzle's number and date at the top of the page.
constexpr std::array<TextSegment, 2> kHeading = {{
    {3, 5, screen::kWhite, "PUZZLE #11", LineEnd::Yes},
    {3, 60, kAsIs, "   April 24, 1995", LineEnd::Yes},
}};

// The game's name in its white box, the credit line and the notice.
constexpr std::array<TextSegment, 5> kCredits = {{
    {12, 36, kAsIs, "QUORBELLA Crossword", LineEnd::Yes},
    {13, 29, kAsIs, kPublisherCreditLine, LineEnd::Yes},
    {15, 37, kAsIs, "", LineEnd::Yes},
    {16, 29, kAsIs, "", LineEnd::Yes},
    {17, 7, kAsIs, kReproductionNotice, LineEnd::Yes},
}};

// The advertisement over the middle of the two bars: its black cells cut a
// window into both.
constexpr std::array<TextSegment, 7> kAdvertisement = {{
    {20, 26, screen::kYellow, " These Two Spaces Are For Rent ", LineEnd::Yes},
    {21, 26, kAsIs, "  Only $30\xA7\xA7 (Cdn Funds) Each  ", LineEnd::Yes},
    {22, 26, kAsIs, "              Or               ", LineEnd::Yes},
    {23, 26, kAsIs, "        Both for $50\xA7\xA7         ", LineEnd::Yes},
    {24, 26, kAsIs, "                               ", LineEnd::Yes},
    {25, 26, kAsIs, kTitleFaxLine, LineEnd::Yes},
    {26, 26, kAsIs, kTitleEmailLine},
}};

constexpr std::array<TextSegment, 1> kPromptShown = {{{30, 50, screen::kYellow, "Press Any Key..."}}};
constexpr std::array<TextSegment, 1> kPromptHidden = {{{30, 50, screen::kBlack, "Press Any Key..."}}};

}  // namespace

std::vector<std::string> TitleScreen::shownLines()
{
    std::vector<std::string> lines = screen::tableLines({kHeading, kCredits});
    // The offer of its rows 21 to 23 reads as one sentence.
    const std::span<const TextSegment> advertisement(kAdvertisement);
    screen::appendLines(lines, advertisement.first(1));
    screen::appendLines(lines, advertisement.subspan(1, 3), screen::Rows::Joined);
    screen::appendLines(lines, advertisement.subspan(4));
    screen::appendLines(lines, kPromptShown);
    return lines;
}

TitleExit TitleScreen::titleScreen()
{
    screen::Display& display = pc_.display;
    display.selectGraphicsMode();
    drawFrame();
    // From here on graphics coordinates are relative to the title page.
    display.setViewport(kTitleLeft, kTitleTop, kTitleRight, kTitleBottom);
    display.clearViewport();
    drawPage();
    const std::string titleKey = blinkPrompt();

    display.setColour(screen::kWhite);
    if (titleKey == screen::kEscKey)
        return TitleExit::Quit;
    display.clearViewport();
    return TitleExit::Play;
}

void TitleScreen::drawFrame()
{
    screen::Display& display = pc_.display;
    display.setViewport(0, 0, screen::kScreenWidthPx - 1, screen::kScreenHeightPx - 1);
    display.plotPoint({8, 0}, screen::kBlack);
    display.drawPen(kOuterOutline);
    display.drawPen(kInnerOutline);
    display.plotPoint({16, 4}, screen::kBlue);
    display.drawPen("br4 c3");
    display.floodFillFromLastPoint({0, 0}, screen::kBlue, screen::kWhite);
}

void TitleScreen::drawPage()
{
    screen::Display& display = pc_.display;
    screen::drawFigure(display, puzzle::logoSteps(puzzle::kTitleLogo));
    screen::printSegments(display, kHeading);
    display.drawLine({170, 124}, {476, 168}, screen::kWhite, screen::Shape::Box);
    screen::printSegments(display, kCredits);

    const std::string bar(38, '\xDB');
    for (int row = 19; row <= 27; ++row) {
        display.setColour(screen::kLightGreen);
        display.setTextPosition(row, 3);
        display.print(bar);
        display.setColour(screen::kLightCyan);
        display.setTextPosition(row, 41);
        display.print(bar);
    }
    screen::printSegments(display, kAdvertisement);
}

// The key is read at the start of a cycle and tested at its end.
std::string TitleScreen::blinkPrompt()
{
    std::string titleKey;
    do {
        titleKey = pc_.keyboard.readKey();
        screen::printSegments(pc_.display, kPromptShown);
        pc_.waitSteps(kPromptShownSteps);
        screen::printSegments(pc_.display, kPromptHidden);
        pc_.waitSteps(kPromptHiddenSteps);
    } while (titleKey.empty());
    return titleKey;
}

}  // namespace xword::promo
