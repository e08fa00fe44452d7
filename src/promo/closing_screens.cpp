// The closing screens: the advertising spots in graphics, then the
// publisher's credits in the text mode.

#include "promo/closing_screens.hpp"

#include <span>
#include <string>
#include <string_view>

#include "promo/texts.hpp"
#include "screen/text_segments.hpp"

namespace xword::promo {

namespace {

using screen::LineEnd;
using screen::TextSegment;

constexpr int kAsIs = screen::kDefaultColour;

// In the colour the way in left: yellow after a game, white after Esc on the
// title screen.
constexpr TextSegment kToAdvertise[] = {
    {1, 39, kAsIs, "           To Advertise Here             "},
    {2, 39, kAsIs, kClosingFaxLine},
    {3, 39, kAsIs, kClosingEmailLine},
};

struct Bar {
    int top;
    int column;
    int colour;
};

// Three bands of three bars, 26 blocks wide and 8 rows high, in drawing order.
constexpr Bar kBars[] = {
    {5, 1, screen::kGreen},       {5, 28, screen::kRed},           {5, 55, screen::kBlue},
    {13, 1, screen::kBrown},      {13, 28, screen::kLightGrey},    {13, 55, screen::kLightGreen},
    {21, 1, screen::kYellow},     {21, 28, screen::kLightMagenta}, {21, 55, screen::kLightRed},
};

constexpr TextSegment kBarLabels[] = {
    {8, 11, kAsIs, " YOUR "}, {8, 40, kAsIs, " AD "},   {8, 68, kAsIs, " IN "},
    {16, 12, kAsIs, " ANY "}, {16, 40, kAsIs, " OF "},  {16, 66, kAsIs, " THESE "},
    {24, 11, kAsIs, " SPOTS "}, {24, 38, kAsIs, " ONLY "}, {24, 66, kAsIs, " $30\xA7\xA7"},
};

constexpr TextSegment kEndPrompt[] = {{29, 28, kAsIs, " Press Any Key To End...."}};

constexpr TextSegment kCreditLines[] = {
    {4, 25, kAsIs, "      The QUORBELLA Crossword     ", LineEnd::Yes},
    {5, 25, kAsIs, "       Published Every Monday     ", LineEnd::Yes},
    {6, 25, kAsIs, "                by                ", LineEnd::Yes},
    {7, 25, kAsIs, "           Verrand Osk            ", LineEnd::Yes},
    {8, 25, kAsIs, kPublisherStreet, LineEnd::Yes},
    {9, 25, kAsIs, kPublisherPostalCode, LineEnd::Yes},
    {10, 25, kAsIs, kPublisherCountry, LineEnd::Yes},
    {11, 25, kAsIs, kPublisherEmail, LineEnd::Yes},
};

constexpr TextSegment kNotices[] = {
    {14, 17, kAsIs, "            Your Comments Are Welcome              ", LineEnd::Yes},
    {17, 13, kAsIs, " ATTENTION AUTHORS: Publish Your Manuscript Electronically ", LineEnd::Yes},
    {18, 28, kAsIs, " Inquire From Above Address ", LineEnd::Yes},
    {21, 17, kAsIs, "   OUR NEW Crossnumber Puzzle Is Now Available     ", LineEnd::Yes},
    {22, 17, kAsIs, "               Download PLOVE3.ZIP                 ", LineEnd::Yes},
};

}  // namespace

std::vector<std::string> ClosingScreens::advertisingSpotsLines()
{
    // The bars' labels read as one sentence.
    std::vector<std::string> lines = screen::segmentLines(kToAdvertise);
    screen::appendLines(lines, kBarLabels, screen::Rows::Joined);
    screen::appendLines(lines, kEndPrompt);
    return lines;
}

std::vector<std::string> ClosingScreens::creditsLines()
{
    // The title, the day and the publisher read as one sentence, the
    // address under them line by line.
    const std::span<const TextSegment> creditLines(kCreditLines);
    std::vector<std::string> lines = screen::segmentLines(creditLines.first(4), screen::Rows::Joined);
    screen::appendLines(lines, creditLines.subspan(4));
    screen::appendLines(lines, kNotices);
    return lines;
}

void ClosingScreens::showAdvertisingSpots()
{
    screen::printSegments(display_, kToAdvertise);

    // Only the viewport the way in left is cleared: the board area below the
    // header band, or the title page inside the title frame.
    display_.clearViewport();

    const std::string barRow(26, '\xDB');
    for (const Bar& bar : kBars) {
        display_.setColour(bar.colour);
        for (int row = bar.top; row < bar.top + 8; ++row) {
            display_.setTextPosition(row, bar.column);
            display_.print(barRow);
        }
    }
    display_.setColour(screen::kWhite);
    for (int row = 5; row <= 28; ++row) {
        display_.setTextPosition(row, 27);
        display_.print("\x19");
        display_.setTextPosition(row, 54);
        display_.print("\x19");
    }
    display_.setColour(screen::kLightBlue);
    display_.setTextPosition(29, 1);
    display_.print(std::string(80, '\xDB'));
    display_.setTextPosition(29, 14);
    display_.setColour(screen::kWhite);
    screen::printSegments(display_, kBarLabels);
    screen::printSegments(display_, kEndPrompt);
}

void ClosingScreens::showCredits()
{
    display_.selectTextMode();
    display_.setColours(screen::kGreen, screen::kRed);
    const std::string shading(80, '\xB2');
    for (int row = 1; row <= 24; ++row) {
        display_.setTextPosition(row, 1);
        display_.print(shading);
    }

    // A double-line box; its inside stays red around the credit lines.
    display_.setColours(screen::kLightGrey, screen::kRed);
    const std::string doubleLine(38, '\xCD');
    display_.setTextPosition(3, 21);
    display_.print(" \xC9" + doubleLine + "\xBB ", LineEnd::Yes);
    for (int row = 4; row <= 11; ++row) {
        display_.setTextPosition(row, 21);
        display_.print(" \xBA" + std::string(38, ' ') + "\xBA ", LineEnd::Yes);
    }
    display_.setTextPosition(12, 21);
    display_.print(" \xC8" + doubleLine + "\xBC ", LineEnd::Yes);

    // A background of 9 shows as blue: the text mode keeps only its low bits.
    display_.setColours(screen::kLightRed, screen::kLightBlue);
    screen::printSegments(display_, kCreditLines);
    display_.setColours(screen::kWhite, screen::kLightBlue);
    screen::printSegments(display_, kNotices);

    display_.setTextPosition(24, 1);
}

}  // namespace xword::promo
