// The closing screens: the advertising spots in graphics, then the
// publisher's credits in the text mode, and the end of the program.

#include <string>
#include <string_view>

#include "flow/game.hpp"
#include "promo/texts.hpp"

namespace xword::flow {

namespace {

using screen::LineEnd;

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

struct Label {
    int row;
    int column;
    std::string_view text;
};

constexpr Label kBarLabels[] = {
    {8, 11, " YOUR "}, {8, 40, " AD "},   {8, 68, " IN "},
    {16, 12, " ANY "}, {16, 40, " OF "},  {16, 66, " THESE "},
    {24, 11, " SPOTS "}, {24, 38, " ONLY "}, {24, 66, " $30\xA7\xA7"},
};

constexpr Label kCreditLines[] = {
    {4, 25, "      The QUORBELLA Crossword     "},
    {5, 25, "       Published Every Monday     "},
    {6, 25, "                by                "},
    {7, 25, "           Verrand Osk            "},
    {8, 25, promo::kPublisherStreet},
    {9, 25, promo::kPublisherPostalCode},
    {10, 25, promo::kPublisherCountry},
    {11, 25, promo::kPublisherEmail},
};

constexpr Label kNotices[] = {
    {14, 17, "            Your Comments Are Welcome              "},
    {17, 13, " ATTENTION AUTHORS: Publish Your Manuscript Electronically "},
    {18, 28, " Inquire From Above Address "},
    {21, 17, "   OUR NEW Crossnumber Puzzle Is Now Available     "},
    {22, 17, "               Download PLOVE3.ZIP                 "},
};

}  // namespace

// Shows the advertising spots until a key, puts the lock states back, shows
// the credits in the text mode and ends the program.
void Game::closingScreens()
{
    // The three lines come out in the colour the way in left: yellow after a
    // game, white after Esc on the title screen.
    display.setTextPosition(1, 39);
    display.print("           To Advertise Here             ");
    display.setTextPosition(2, 39);
    display.print(promo::kClosingFaxLine);
    display.setTextPosition(3, 39);
    display.print(promo::kClosingEmailLine);

    // Only the viewport the way in left is cleared: the board area below the
    // header band, or the title page inside the title frame.
    display.clearViewport();

    const std::string barRow(26, '\xDB');
    for (const Bar& bar : kBars) {
        display.setColour(bar.colour);
        for (int row = bar.top; row < bar.top + 8; ++row) {
            display.setTextPosition(row, bar.column);
            display.print(barRow);
        }
    }
    display.setColour(screen::kWhite);
    for (int row = 5; row <= 28; ++row) {
        display.setTextPosition(row, 27);
        display.print("\x19");
        display.setTextPosition(row, 54);
        display.print("\x19");
    }
    display.setColour(screen::kLightBlue);
    display.setTextPosition(29, 1);
    display.print(std::string(80, '\xDB'));
    display.setTextPosition(29, 14);
    display.setColour(screen::kWhite);
    for (const Label& label : kBarLabels) {
        display.setTextPosition(label.row, label.column);
        display.print(label.text);
    }
    display.setTextPosition(29, 28);
    display.print(" Press Any Key To End....");
    keyboard.waitKey();

    restoreLockStates();

    display.selectTextMode();
    display.setColours(screen::kGreen, screen::kRed);
    const std::string shading(80, '\xB2');
    for (int row = 1; row <= 24; ++row) {
        display.setTextPosition(row, 1);
        display.print(shading);
    }

    // A double-line box; its inside stays red around the credit lines.
    display.setColours(screen::kLightGrey, screen::kRed);
    const std::string doubleLine(38, '\xCD');
    display.setTextPosition(3, 21);
    display.print(" \xC9" + doubleLine + "\xBB ", LineEnd::Yes);
    for (int row = 4; row <= 11; ++row) {
        display.setTextPosition(row, 21);
        display.print(" \xBA" + std::string(38, ' ') + "\xBA ", LineEnd::Yes);
    }
    display.setTextPosition(12, 21);
    display.print(" \xC8" + doubleLine + "\xBC ", LineEnd::Yes);

    // A background of 9 shows as blue: the text mode keeps only its low bits.
    display.setColours(screen::kLightRed, screen::kLightBlue);
    for (const Label& line : kCreditLines) {
        display.setTextPosition(line.row, line.column);
        display.print(line.text, LineEnd::Yes);
    }
    display.setColours(screen::kWhite, screen::kLightBlue);
    for (const Label& line : kNotices) {
        display.setTextPosition(line.row, line.column);
        display.print(line.text, LineEnd::Yes);
    }

    display.setTextPosition(24, 1);
    pc.endProgram();
}

}  // namespace xword::flow
