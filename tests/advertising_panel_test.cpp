// The advertising panel beside the grid.

#include <gtest/gtest.h>

#include "promo/advertising_panel.hpp"
#include "promo/texts.hpp"

#include "support/screen_match.hpp"
#include "support/game_harness.hpp"
#include "support/pixels.hpp"

namespace xword::flow {
namespace {

using testing::screenOf;

// The panel drawn once on a plain board viewport.
class AdvertisingPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logical window fits y 0..479 into the 421 pixel rows 59..479, while x maps one to
        // one. The tests below count in screen pixels, not in these logical units.
        display.setViewport(0, 59, 639, 479, screen::kLightGrey);
        display.setLogicalWindow(0, 0, 639, 479);
        panel.advertisingPanel();
    }

    // Members are built in the order declared: display needs trap, and panel needs display.
    screen::ErrorTrap trap;
    screen::Display display{trap};
    promo::AdvertisingPanel panel{display};
};

bool onBoxOutline(int x, int y, int x1, int y1, int x2, int y2)
{
    // Without this bound, x == x1 alone would match the whole screen column instead of one side of
    // the box.
    const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
    return inside && (x == x1 || x == x2 || y == y1 || y == y2);
}

TEST_F(AdvertisingPanel, RedBorderTwoPixelsWideAroundAGreenInterior)
{
    for (int y = 59; y < screen::kScreenHeightPx; ++y) {
        for (int x = 0; x < screen::kScreenWidthPx; ++x) {
            // Two outlines, one nested a pixel inside the other, make the border. Comparing for
            // equality also fails on red anywhere else from row 59 down.
            const bool border = onBoxOutline(x, y, 352, 72, 630, 347) || onBoxOutline(x, y, 353, 73, 629, 346);
            ASSERT_EQ(display.pixel(x, y) == screen::kRed, border) << "at (" << x << ", " << y << ")";
        }
    }
    // Green between the border and the shaded field.
    const std::set<int> green{screen::kGreen};
    // The field covers columns 46 to 77 and rows 6 to 21. With cells of 8x16 pixels that is x
    // 360..615 and y 80..335, so the four green strips stop at 79 and 359 and begin again at 336
    // and 616.
    EXPECT_EQ(testing::coloursIn(display, 354, 74, 628, 79), green);
    EXPECT_EQ(testing::coloursIn(display, 354, 336, 628, 345), green);
    EXPECT_EQ(testing::coloursIn(display, 354, 74, 359, 345), green);
    EXPECT_EQ(testing::coloursIn(display, 616, 74, 628, 345), green);
    // Outside the panel the board's ground, and one yellow pixel above it.
    EXPECT_EQ(testing::coloursIn(display, 340, 59, 351, 479), std::set<int>{screen::kLightGrey});
    // The four neighbours are checked too, so a line or a larger dot would fail.
    EXPECT_EQ(display.pixel(500, 68), screen::kYellow);
    EXPECT_EQ(display.pixel(499, 68), screen::kLightGrey);
    EXPECT_EQ(display.pixel(501, 68), screen::kLightGrey);
    EXPECT_EQ(display.pixel(500, 67), screen::kLightGrey);
    EXPECT_EQ(display.pixel(500, 69), screen::kLightGrey);
}

TEST_F(AdvertisingPanel, ShadedFieldAroundAYellowTextWindow)
{
    // Each text is padded to 29 characters, the width of columns 47 to 75, so the blanks around
    // the words are compared as well.
    const std::string lines[] = {
        "                             ",
        "            This             ",
        "         Advertising         ",
        "            Spot             ",
        "             Is              ",
        "          For Rent           ",
        "            Only             ",
        "        $120\xA7\xA7 (Cdn)         ",
        "                             ",
    };
    for (int row = 6; row <= 21; ++row) {
        for (int column = 46; column <= 77; ++column) {
            // The text window is left out here. Around it stay two shaded rows above and below,
            // one shaded column on the left and two on the right.
            if (row >= 8 && row <= 19 && column >= 47 && column <= 75)
                continue;
            ASSERT_TRUE(testing::cellShows(display, row, column, 178, screen::kGreen))
                << "row " << row << ", column " << column;
        }
    }
    for (int row = 8; row <= 16; ++row)
        EXPECT_EQ(testing::textAt(display, row, 47, 29, screen::kYellow), lines[row - 8]) << "row " << row;
    EXPECT_EQ(testing::textAt(display, 17, 47, 29, screen::kYellow), promo::kPanelFaxLine);
    EXPECT_EQ(testing::textAt(display, 18, 47, 29, screen::kYellow), promo::kPanelEmailLine);
    // Black as the only colour means that no glyph pixel is lit in the window's last row.
    EXPECT_EQ(testing::coloursOfCells(display, 19, 47, 29), std::set<int>{screen::kBlack});
}

TEST_F(AdvertisingPanel, LeavesYellowThePenAboveThePanelAndTheTextCursorOnRow20)
{
    EXPECT_EQ(display.foregroundColour(), screen::kYellow);
    // The same pixel that the border test finds yellow above the panel.
    EXPECT_EQ(display.lastPoint(), (screen::Pixel{500, 68}));
    EXPECT_EQ(display.textRow(), 20);
    EXPECT_EQ(display.textColumn(), 1);
}

TEST_F(AdvertisingPanel, DrawingItTwiceGivesTheSamePictureAsOnce)
{
    const auto once = screenOf(display);
    // SetUp has already drawn the panel once, so this is the second drawing, and it starts from
    // the pen, colour and cursor the first one left behind.
    panel.advertisingPanel();
    EXPECT_TRUE(testing::sameScreen(screenOf(display), once));
    EXPECT_EQ(display.lastPoint(), (screen::Pixel{500, 68}));
}

}  // namespace
}  // namespace xword::flow
