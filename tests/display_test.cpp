// Graphics state, logical window mapping, points, lines and boxes.

#include <gtest/gtest.h>

#include "support/pixels.hpp"
#include "screen/display.hpp"

namespace xword::screen {
namespace {

// The trap is declared before the display because members are constructed in declaration order and
// the display takes the trap in its constructor. Each test gets a new fixture, so no drawing or
// recorded error carries over.
class DisplayTest : public ::testing::Test {
protected:
    ErrorTrap trap;
    Display display{trap};
    std::vector<int> errors;

    // Records the error numbers in the order they are raised. Tests that compare errors must call
    // this before the first failing call.
    void armTrap() { trap.arm([this](int number) { errors.push_back(number); }); }
    // Puts a window of 640 by 480 logical units on the rows from 59 down, so x maps one to one
    // while y shrinks by 420/479. An ASSERT that fails here returns from this helper alone; the
    // test itself goes on.
    void boardViewport()
    {
        ASSERT_TRUE(display.setViewport(0, 59, 639, 479, kLightGrey));
        ASSERT_TRUE(display.setLogicalWindow(0, 0, 639, 479));
    }
};

TEST_F(DisplayTest, SelectingGraphicsModeGivesTheStartState)
{
    // Moves the last point and the drawing colour away from their start values, so that the checks
    // below cannot pass unless the mode change resets them.
    display.plotPoint({5, 5}, kRed);
    display.selectGraphicsMode();
    EXPECT_EQ(display.pixel(5, 5), 0);
    // The centre of the full screen, with halves rounded up: 639 / 2 = 319.5 gives 320 and 479 / 2
    // = 239.5 gives 240.
    EXPECT_EQ(display.lastPoint(), (Pixel{320, 240}));
    EXPECT_EQ(display.foregroundColour(), 15);
    EXPECT_EQ(display.currentDrawingColour(), 15);
    EXPECT_EQ(display.penScale(), 4);
    EXPECT_EQ(display.textRow(), 1);
}

TEST_F(DisplayTest, SelectingGraphicsModeStartsAsAFreshDisplayDoes)
{
    // Everything the graphics state, the text screen and the pen hold, moved
    // away from the start: viewport, window, pen scale, angle and fraction,
    // colours, cursor.
    display.setViewport(10, 10, 100, 100, kRed, kBlue);
    display.setLogicalWindow(0, 0, 1, 1);
    // Scale 8 is twice the start scale of 4, and a short move at 45 degrees ends between pixels,
    // which leaves a fraction behind.
    display.drawPen("s8 ta45 r3 c2");
    display.setColour(kCyan);
    display.setTextPosition(7, 9);
    display.print("x");
    display.selectGraphicsMode();

    ErrorTrap freshTrap;
    Display fresh{freshTrap};
    // Some of the pen's state is not read back directly, so both displays run the same drawing and
    // the results are compared. The pen moves first, from the last point, before any absolute
    // point could hide a leftover position or fraction.
    for (Display* each : {&display, &fresh}) {
        each->drawPen("ta45 r7 d2");
        each->plotPoint({3, 40});
        each->drawLine({50, 60}, {70, 65}, kDefaultColour, Shape::Box);
        each->print("Hi", LineEnd::Yes);
        each->drawPen("r5");
    }
    EXPECT_EQ(testing::screenOf(display), testing::screenOf(fresh));
    EXPECT_EQ(display.lastPoint(), fresh.lastPoint());
    EXPECT_EQ(display.textRow(), fresh.textRow());
    EXPECT_EQ(display.textColumn(), fresh.textColumn());
    EXPECT_EQ(display.viewportBottomRight(), fresh.viewportBottomRight());
    // Fixed expectations as well, since two displays that were wrong in the same way would still
    // equal each other.
    EXPECT_EQ(display.pixel(3, 40), kWhite);
    EXPECT_EQ(display.pixel(50, 60), kWhite);
    EXPECT_TRUE(testing::cellShows(display, 1, 1, 'H', kWhite));
}

struct MappingCase {
    int viewportY1, viewportY2;
    Point logical;
    Pixel expected;
};

TEST_F(DisplayTest, LogicalWindowMapsOntoTheViewport)
{
    // Expected y is y1 + (y2 - y1) * y / 479, rounded to nearest. For {11, 15} that is 420 * 15 /
    // 479 = 13.2, so 59 + 13 = 72. For {20, 460} in the small viewport it is 55 * 460 / 479 =
    // 52.8, so 53, where truncation would give 52.
    const MappingCase cases[] = {
        {59, 479, {0, 0}, {0, 59}},
        {59, 479, {639, 479}, {639, 479}},
        {59, 479, {324, 328}, {324, 59 + 288}},  // 420 * 328 / 479 = 287.6
        {59, 479, {11, 15}, {11, 72}},
        {0, 55, {20, 460}, {20, 53}},
        {0, 55, {0, 479}, {0, 55}},
    };
    for (const MappingCase& c : cases) {
        display.setViewport(0, c.viewportY1, 639, c.viewportY2);
        display.setLogicalWindow(0, 0, 639, 479);
        EXPECT_EQ(display.toPixel(c.logical), c.expected) << c.logical.x << "," << c.logical.y;
    }
}

TEST_F(DisplayTest, SettingTheViewportPutsTheLastPointAtItsCentre)
{
    boardViewport();
    // (0 + 639) / 2 = 319.5 becomes 320, and (59 + 479) / 2 = 269 exactly.
    EXPECT_EQ(display.lastPoint(), (Pixel{320, 269}));
    display.setViewport(30, 40, 622, 399);
    // The centre is in screen pixels whatever logical window was set before: (30 + 622) / 2 = 326,
    // and (40 + 399) / 2 = 219.5 becomes 220.
    EXPECT_EQ(display.lastPoint(), (Pixel{326, 220}));
}

TEST_F(DisplayTest, ViewportFillsItsRectangleAndBorderLiesOutside)
{
    ASSERT_TRUE(display.setViewport(10, 20, 30, 40, kGreen, kRed));
    EXPECT_EQ(display.pixel(10, 20), kGreen);
    EXPECT_EQ(display.pixel(30, 40), kGreen);
    // The border is one pixel wide: column 9 has its colour, while column 8 below is untouched.
    EXPECT_EQ(display.pixel(9, 19), kRed);
    EXPECT_EQ(display.pixel(31, 41), kRed);
    EXPECT_EQ(display.pixel(8, 20), 0);
    // The border is drawn after the fill as far as the colour state shows: its colour is the one
    // left current.
    EXPECT_EQ(display.currentDrawingColour(), kRed);
}

TEST_F(DisplayTest, ViewportAndWindowTakeTheirCornersInEitherOrder)
{
    struct Corners {
        int x1, y1, x2, y2;
    };
    const Corners cases[] = {{30, 40, 10, 20}, {10, 40, 30, 20}, {30, 20, 10, 40}};
    for (const Corners& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        // Clears the screen between cases; otherwise the rectangle of the case before would
        // satisfy the pixel checks.
        display.selectGraphicsMode();
        ASSERT_TRUE(display.setViewport(c.x1, c.y1, c.x2, c.y2, kGreen, kRed));
        EXPECT_EQ(display.pixel(10, 20), kGreen);
        EXPECT_EQ(display.pixel(30, 40), kGreen);
        EXPECT_EQ(display.pixel(9, 19), kRed);
        EXPECT_EQ(display.pixel(31, 41), kRed);
        EXPECT_EQ(display.lastPoint(), (Pixel{20, 30}));
    }

    // The board's mapping, from a window given bottom right first: logical
    // (0, 0) is the viewport's top left, (639, 479) its bottom right.
    display.selectGraphicsMode();
    display.setViewport(0, 59, 639, 479);
    ASSERT_TRUE(display.setLogicalWindow(639, 479, 0, 0));
    EXPECT_EQ(display.toPixel({0, 0}), (Pixel{0, 59}));
    EXPECT_EQ(display.toPixel({639, 479}), (Pixel{639, 479}));
    // Mixed corners must not turn the y axis over: the smaller logical y stays at the top.
    ASSERT_TRUE(display.setLogicalWindow(0, 479, 639, 0));
    EXPECT_EQ(display.toPixel({0, 0}), (Pixel{0, 59}));
}

TEST_F(DisplayTest, CoordinatesAreRelativeToTheViewportOrigin)
{
    display.setViewport(30, 40, 622, 399);
    // With no logical window set, the viewport origin is simply added: 30 + 40 = 70 and 40 + 168 =
    // 208.
    display.plotPoint({40, 168}, kRed);
    EXPECT_EQ(display.pixel(70, 208), kRed);
    EXPECT_EQ(display.lastPoint(), (Pixel{70, 208}));
}

TEST_F(DisplayTest, PointOutsideTheViewportMovesTheLastPointOnly)
{
    boardViewport();
    const auto before = testing::pixelsOfColour(display, kRed);
    // Logical y -40 lies about 35 pixels above the viewport's top at 59, near row 24. That is
    // still on the screen, so only clipping to the viewport keeps the pixel unpainted.
    display.plotPoint({100, -40}, kRed);
    EXPECT_EQ(testing::pixelsOfColour(display, kRed), before);
    EXPECT_EQ(display.lastPoint(), display.toPixel({100, -40}));
    EXPECT_EQ(display.currentDrawingColour(), kRed);
}

TEST_F(DisplayTest, LinesIncludeBothEndsAndAreClipped)
{
    display.setViewport(100, 100, 199, 199);
    // On the screen this runs from x = 50 to x = 250 on row 110, so it must be cut at both ends,
    // to 100 and 199.
    display.drawLine({-50, 10}, {150, 10}, kYellow);
    EXPECT_EQ(display.pixel(99, 110), 0);
    EXPECT_EQ(display.pixel(100, 110), kYellow);
    EXPECT_EQ(display.pixel(199, 110), kYellow);
    EXPECT_EQ(display.pixel(200, 110), 0);
    display.drawLine({5, 20}, {5, 22}, kRed);
    EXPECT_EQ(testing::pixelsOfColour(display, kRed), (testing::PixelSet{{105, 120}, {105, 121}, {105, 122}}));
    EXPECT_EQ(display.lastPoint(), (Pixel{105, 122}));
}

TEST_F(DisplayTest, ALongDiagonalLineStaysOnItsDiagonal)
{
    // The far end lies well off the screen. Clipping must keep the slope, so each of the 480 rows
    // gets exactly one pixel, from (0, 0) to (479, 479).
    display.drawLine({0, 0}, {100000, 100000}, kRed);
    EXPECT_EQ(testing::pixelsOfColour(display, kRed).size(), 480u);
    EXPECT_EQ(display.pixel(479, 479), kRed);
}

TEST_F(DisplayTest, BoxOutlineAndFilledBox)
{
    display.drawLine({10, 10}, {14, 13}, kRed, Shape::Box);
    // The box is 5 by 4 pixels, both corners included. Its outline is 2 * (5 + 4) - 4 = 14 pixels,
    // as the corners are shared, and the filled one below has 5 * 4 = 20.
    EXPECT_EQ(testing::pixelsOfColour(display, kRed).size(), 14u);
    EXPECT_EQ(display.pixel(12, 11), 0);
    display.drawLine({20, 20}, {24, 23}, kGreen, Shape::FilledBox);
    EXPECT_EQ(testing::pixelsOfColour(display, kGreen).size(), 20u);
}

TEST_F(DisplayTest, LineFromTheLastPointUsesItsLogicalForm)
{
    boardViewport();
    display.plotPoint({11, 15}, kBlack);
    // An offset of zero starts the box at the plotted point. That point must be taken as logical
    // (11, 15), which maps to row 72; feeding its pixel row 72 through the mapping again would
    // give row 122.
    display.drawLineFromLastPoint({0, 0}, {324, 328}, kBlack, Shape::Box);
    EXPECT_EQ(display.pixel(11, 72), kBlack);
    EXPECT_EQ(display.pixel(324, 347), kBlack);
    EXPECT_EQ(display.pixel(200, 72), kBlack);
    EXPECT_EQ(display.pixel(200, 73), kLightGrey);
}

TEST_F(DisplayTest, ClearViewportBlanksOnlyTheViewport)
{
    display.setViewport(0, 0, 639, 55, kWhite);
    boardViewport();
    display.setTextPosition(5, 5);
    // Clears to colour 0 rather than the viewport's grey fill, and leaves the strip above, the
    // last point and the text position alone.
    ASSERT_TRUE(display.clearViewport());
    EXPECT_EQ(display.pixel(10, 100), 0);
    EXPECT_EQ(display.pixel(10, 10), kWhite);
    EXPECT_EQ(display.lastPoint(), (Pixel{320, 269}));
    EXPECT_EQ(display.textRow(), 5);
}

TEST_F(DisplayTest, BadArgumentsFailWithIllegalFunctionCall)
{
    armTrap();
    EXPECT_FALSE(display.setViewport(10, 10, 10, 50));
    // One past the last column, 639. The colour 16 below is likewise one past the highest colour,
    // 15.
    EXPECT_FALSE(display.setViewport(0, 0, 640, 479));
    EXPECT_FALSE(display.plotPoint({1, 1}, 16));
    EXPECT_FALSE(display.setTextPosition(31, 1));
    EXPECT_FALSE(display.setTextPosition(1, 81));
    EXPECT_FALSE(display.setColours(15, 1));  // no background in graphics mode
    // Text mode refuses drawing altogether, and has fewer text rows than graphics mode: row 26 is
    // already too far.
    display.selectTextMode();
    EXPECT_FALSE(display.plotPoint({1, 1}));
    EXPECT_FALSE(display.drawPen("r1"));
    EXPECT_FALSE(display.setTextPosition(26, 1));
    EXPECT_EQ(errors, std::vector<int>(9, kIllegalFunctionCall));
}

}  // namespace
}  // namespace xword::screen
