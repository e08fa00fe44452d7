// The closing screens: the advertising spots, the lock states put back, the
// credits in the text mode and the end of the program.

#include <gtest/gtest.h>

#include "promo/texts.hpp"

#include <optional>

#include "support/game_harness.hpp"
#include "support/pixels.hpp"

namespace xword::flow {
namespace {

using screen::HostInputCode;
using testing::character;
using testing::GameHarness;
using testing::key;
using testing::Start;

// After a game: Esc in play, N at the save prompt, Q at the closing screen
// (until the save prompt asks, N itself ends the closing screen and Q stays
// unread). Either way the last key the game took ended the graphics screen.
struct AfterAGame {
    AfterAGame()
        : harness({key(HostInputCode::Escape), character('N'), character('Q')})
    {
        harness.pc.keyboard.setStatusByte(screen::kNumLockBit);
        exitCode = harness.run();
    }
    const screen::Display& closing() const { return harness.screenAtKey.back(); }

    GameHarness harness;
    int exitCode = -1;
};

// Esc on the title screen, then Q at the closing screen.
struct AfterTitleEsc {
    AfterTitleEsc()
        : harness({key(HostInputCode::Escape), character('Q')}, Start::AtTitle)
    {
        exitCode = harness.run();
    }
    const screen::Display& closing() const { return harness.screenAtKey.at(1); }

    GameHarness harness;
    int exitCode = -1;
};

// The closing screens entered from the board in yellow, as the save prompt
// leaves it.
struct FromTheBoardInYellow {
    FromTheBoardInYellow()
        : harness({character('Q')})
    {
        harness.game.titleScreen();
        harness.game.setUp();
        harness.pc.display.setColour(screen::kYellow);
        try {
            harness.game.closingScreens();
        } catch (const screen::ProgramEnd&) {
        }
    }
    const screen::Display& closing() const { return harness.screenAtKey.at(1); }

    GameHarness harness;
};

TEST(ClosingScreens, TheFirstThreeLinesTakeTheColourOfTheWayIn)
{
    const FromTheBoardInYellow board;
    const AfterTitleEsc title;
    struct Case {
        const screen::Display& closing;
        int colour;
    };
    for (const Case& c : {Case{board.closing(), screen::kYellow}, Case{title.closing(), screen::kWhite}}) {
        EXPECT_EQ(testing::textAt(c.closing, 1, 39, 41, c.colour), "           To Advertise Here             ");
        // Rows 2 and 3: only the lines' ink on black (the title's lower half
        // of row 3 aside, blanked below).
        EXPECT_EQ(testing::textAt(c.closing, 2, 39, 41, c.colour), promo::kClosingFaxLine);
        EXPECT_EQ(testing::coloursIn(c.closing, 304, 32, 631, 39), (std::set<int>{screen::kBlack, c.colour}));
    }
}

TEST(ClosingScreens, AfterAGameTheBoardAreaIsCleared)
{
    const AfterAGame game;
    EXPECT_EQ(game.exitCode, 0);
    // The gap under the header band and the board area's strip above the bars.
    EXPECT_EQ(testing::coloursIn(game.closing(), 0, 56, 639, 63), std::set<int>{screen::kBlack});
}

TEST(ClosingScreens, AfterTitleEscTheFrameStaysAboveRow5AndRow3IsHalfBlanked)
{
    const AfterTitleEsc title;
    const screen::Display& closing = title.closing();
    // The frame above row 5 (pixel row 64): outlines and band, left of the
    // three lines and at the right edge.
    for (int y = 8; y < 64; ++y) {
        EXPECT_EQ(closing.pixel(0, y), screen::kWhite);
        EXPECT_EQ(closing.pixel(639, y), screen::kWhite);
        EXPECT_EQ(closing.pixel(5, y), screen::kBlue);
    }
    for (int y = 16; y < 64; ++y)
        EXPECT_EQ(closing.pixel(12, y), screen::kWhite);
    for (int x = 8; x < 304; ++x)
        EXPECT_EQ(closing.pixel(x, 0), screen::kWhite);
    EXPECT_EQ(testing::coloursIn(closing, 30, 40, 622, 47), std::set<int>{screen::kBlack});
    // The title's own texts keep their upper halves.
    EXPECT_EQ(testing::coloursIn(closing, 32, 32, 111, 39), (std::set<int>{screen::kBlack, screen::kWhite}));
}

TEST(ClosingScreens, NineBarsWithArrowsLabelsAndTheLightBlueBar)
{
    const AfterAGame game;
    const screen::Display& closing = game.closing();

    struct Text {
        int row, column;
        std::string text;
    };
    const Text texts[] = {
        {8, 11, " YOUR "},  {8, 40, " AD "},     {8, 68, " IN "},
        {16, 12, " ANY "},  {16, 40, " OF "},    {16, 66, " THESE "},
        {24, 11, " SPOTS "}, {24, 38, " ONLY "}, {24, 66, " $30\xA7\xA7"},
        {29, 28, " Press Any Key To End...."},
    };
    const int bandColours[3][3] = {
        {screen::kGreen, screen::kRed, screen::kBlue},
        {screen::kBrown, screen::kLightGrey, screen::kLightGreen},
        {screen::kYellow, screen::kLightMagenta, screen::kLightRed},
    };
    for (int row = 5; row <= 29; ++row) {
        for (int column = 1; column <= 80; ++column) {
            unsigned char character = 219;
            int ink = row == 29 ? screen::kLightBlue : bandColours[(row - 5) / 8][column <= 27 ? 0 : column <= 54 ? 1 : 2];
            if (row < 29 && (column == 27 || column == 54)) {
                character = 25;
                ink = screen::kWhite;
            }
            for (const Text& text : texts) {
                if (row == text.row && column >= text.column && column < text.column + static_cast<int>(text.text.size())) {
                    character = static_cast<unsigned char>(text.text[static_cast<std::size_t>(column - text.column)]);
                    ink = screen::kWhite;
                }
            }
            ASSERT_TRUE(testing::cellShows(closing, row, column, character, ink)) << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(testing::coloursOfCells(closing, 30, 1, 80), std::set<int>{screen::kBlack});
}

TEST(ClosingScreens, TheTextScreenCells)
{
    const AfterAGame game;
    ASSERT_EQ(game.exitCode, 0);
    const screen::Display& display = game.harness.pc.display;
    ASSERT_EQ(display.mode(), screen::Mode::Text);

    constexpr std::uint8_t kShade = 0x42;       // green on red
    constexpr std::uint8_t kBox = 0x47;         // light grey on red
    constexpr std::uint8_t kCredits = 0x1C;     // light red on blue
    constexpr std::uint8_t kNotices = 0x1F;     // white on blue
    struct Line {
        int row, column;
        std::string text;  // "" where only the attribute is checked
        int length;
        std::uint8_t attribute;
    };
    const Line lines[] = {
        {4, 25, "      The QUORBELLA Crossword     ", 34, kCredits},
        {5, 25, "       Published Every Monday     ", 34, kCredits},
        {6, 25, "                by                ", 34, kCredits},
        {7, 25, "           Verrand Osk            ", 34, kCredits},
        {8, 25, std::string(promo::kPublisherStreet), 34, kCredits},
        {9, 25, std::string(promo::kPublisherPostalCode), 34, kCredits},
        {10, 25, std::string(promo::kPublisherCountry), 34, kCredits},
        {11, 25, std::string(promo::kPublisherEmail), 34, kCredits},
        {14, 17, "            Your Comments Are Welcome              ", 51, kNotices},
        {17, 13, " ATTENTION AUTHORS: Publish Your Manuscript Electronically ", 59, kNotices},
        {18, 28, " Inquire From Above Address ", 28, kNotices},
        {21, 17, "   OUR NEW Crossnumber Puzzle Is Now Available     ", 51, kNotices},
        {22, 17, "               Download PLOVE3.ZIP                 ", 51, kNotices},
    };
    const std::string boxTop = " \xC9" + std::string(38, '\xCD') + "\xBB ";
    const std::string boxSide = " \xBA" + std::string(38, ' ') + "\xBA ";
    const std::string boxBottom = " \xC8" + std::string(38, '\xCD') + "\xBC ";

    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            std::optional<screen::TextCell> expected = screen::TextCell{178, kShade};
            if (row == 25)
                expected = screen::TextCell{' ', 0x07};
            if (row >= 3 && row <= 12 && column >= 21 && column <= 62) {
                const std::string& box = row == 3 ? boxTop : row == 12 ? boxBottom : boxSide;
                expected = screen::TextCell{static_cast<std::uint8_t>(box[static_cast<std::size_t>(column - 21)]), kBox};
            }
            for (const Line& line : lines) {
                if (row != line.row || column < line.column || column >= line.column + line.length)
                    continue;
                const std::size_t at = static_cast<std::size_t>(column - line.column);
                if (line.text.empty()) {
                    EXPECT_EQ(display.textCell(row, column).attribute, line.attribute) << row << ", " << column;
                    expected.reset();
                } else {
                    expected = screen::TextCell{static_cast<std::uint8_t>(line.text[at]), line.attribute};
                }
            }
            if (expected) {
                ASSERT_EQ(display.textCell(row, column), *expected) << "row " << row << ", column " << column;
            }
        }
    }
    EXPECT_EQ(display.textRow(), 24);
    EXPECT_EQ(display.textColumn(), 1);
}

TEST(ClosingScreens, LockStatesComeBackBetweenTheTwoScreens)
{
    GameHarness harness({key(HostInputCode::Escape), character('N'), character('Q')});
    harness.pc.keyboard.setStatusByte(screen::kNumLockBit);
    std::vector<std::uint8_t> statusAtKey;
    auto keepScreen = harness.host.onKeyTaken;
    harness.host.onKeyTaken = [&](std::size_t index) {
        keepScreen(index);
        statusAtKey.push_back(harness.pc.keyboard.statusByte());
    };
    EXPECT_EQ(harness.run(), 0);
    // The closing screen's key still meets the play state; the end, the state found at start.
    EXPECT_EQ(statusAtKey.back(), screen::kCapsLockBit);
    EXPECT_EQ(harness.pc.keyboard.statusByte(), screen::kNumLockBit);
}

}  // namespace
}  // namespace xword::flow
