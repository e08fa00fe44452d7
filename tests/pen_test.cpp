// The pen-string language.

#include <gtest/gtest.h>

#include "support/pixels.hpp"

namespace xword::screen {
namespace {

// Arms the trap for each test, so a failed pen string adds its error number to errors and drawPen
// returns false. The trap is declared before the display because members are built in that order
// and the display is built from it.
class PenTest : public ::testing::Test {
protected:
    ErrorTrap trap;
    Display display{trap};
    std::vector<int> errors;

    void SetUp() override { trap.arm([this](int number) { errors.push_back(number); }); }
    // A plotted point becomes the last point, where the next pen string starts. Black keeps it out
    // of ink(), which collects white pixels.
    void penAt(int x, int y) { display.plotPoint({static_cast<double>(x), static_cast<double>(y)}, kBlack); }
    testing::PixelSet ink() { return testing::pixelsOfColour(display, kWhite); }
};

// Both ends are included, so column(106, 88, 100) holds 13 pixels; with y1 above y2 the set is
// empty.
testing::PixelSet column(int x, int y1, int y2)
{
    testing::PixelSet set;
    for (int y = y1; y <= y2; ++y)
        set.insert({x, y});
    return set;
}

TEST_F(PenTest, CapitalIPixelByPixel)
{
    penAt(100, 100);
    // From x = 100, br5 moves to 105 without drawing and r1 draws to 106. nr1 draws to 107 and
    // returns to 106, u12 draws the stem up to y = 88, nl1 adds 105 and returns, and the last r1
    // ends at 107.
    ASSERT_TRUE(display.drawPen("c15 br5r1nr1u12nl1r1"));
    testing::PixelSet expected = column(106, 88, 100);
    expected.insert({{105, 100}, {107, 100}, {105, 88}, {107, 88}});
    EXPECT_EQ(ink(), expected);
    EXPECT_EQ(display.lastPoint(), (Pixel{107, 88}));
}

TEST_F(PenTest, ScaleEightDoublesEverySegment)
{
    penAt(100, 100);
    // Scale counts in quarters of a pixel, so s8 makes a unit two pixels: br5 reaches x = 110, the
    // stem stands at 112, and u12 rises 24 pixels to y = 76.
    ASSERT_TRUE(display.drawPen("c15 s8 br5r1nr1u12nl1r1"));
    testing::PixelSet expected = column(112, 76, 100);
    for (int x = 110; x <= 114; ++x)
        expected.insert({{x, 100}, {x, 76}});
    EXPECT_EQ(ink(), expected);
    EXPECT_EQ(display.lastPoint(), (Pixel{114, 76}));
}

struct MoveCase {
    const char* commands;
    Pixel end;
};

TEST_F(PenTest, MovesScaleAndTruncate)
{
    // A distance is multiplied by scale / 4 and cut: s6 r3 gives 4.5, so 4, and s255 r1 gives
    // 63.75, so 63. Blanks inside a number are skipped, so "f 1 2" moves 12. A negative distance
    // goes the opposite way, and n with b leaves the pen where it was. Angles turn anticlockwise:
    // ta90 makes right into up, and ta-90 makes it down.
    const MoveCase cases[] = {
        {"r", {101, 100}},         {"r0", {100, 100}},        {"s6 r1", {101, 100}},
        {"s6 r3", {104, 100}},     {"s6 u20", {100, 70}},     {"e2", {102, 98}},
        {"f 1 2", {112, 112}},     {"g+3;", {97, 103}},       {"h", {99, 99}},
        {"R-5", {95, 100}},        {"l2 d3", {98, 103}},      {"bnr5", {100, 100}},
        {"s255 r1", {163, 100}},   {"ta-90 r2 u1", {101, 102}}, {"ta90 r2", {100, 98}},
        {"TA 180 R4", {96, 100}},  {"ta45 r100", {171, 29}},  {"ta360 r4", {104, 100}},
        {"ta-360 r4", {104, 100}},
    };
    for (const MoveCase& c : cases) {
        // Drops the scale and angle left by the case before; otherwise e2 after s6 would move
        // three pixels instead of two.
        display.resetViewport();
        penAt(100, 100);
        EXPECT_TRUE(display.drawPen(c.commands)) << c.commands;
        EXPECT_EQ(display.lastPoint(), c.end) << c.commands;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PenTest, RotatedMinusNinetyDrawsDownThenRight)
{
    penAt(100, 100);
    // Turned by -90, r2 runs down to (100, 102) and u1 runs right to (101, 102). The closing ta0
    // matters for the next string, since an angle stays in force.
    ASSERT_TRUE(display.drawPen("c15 ta-90 r2u1 ta0"));
    EXPECT_EQ(ink(), (testing::PixelSet{{100, 100}, {100, 101}, {100, 102}, {101, 102}}));
    ASSERT_TRUE(display.drawPen("r2"));
    EXPECT_EQ(display.lastPoint(), (Pixel{103, 102}));
}

TEST_F(PenTest, RotationFractionsCarry)
{
    // At 45 degrees each unit move is 181/256 of a pixel along each axis; the
    // fractions add up across moves and across pen strings.
    penAt(100, 100);
    for (int i = 0; i < 10; ++i)
        display.drawPen("ta45 r1");
    penAt(100, 100);
    display.drawPen("ta45 r10");
    const Pixel together = display.lastPoint();
    penAt(100, 100);
    // The angle is still 45 from the string before, so these moves need no ta of their own.
    for (int i = 0; i < 10; ++i)
        display.drawPen("r1");
    EXPECT_EQ(display.lastPoint(), together);
    // Ten units come to 10 * 181 / 256 = 7.07 pixels on both axes. Moves rounded one by one would
    // end 0 or 10 pixels away.
    EXPECT_EQ(together, (Pixel{107, 93}));
}

TEST_F(PenTest, ScaleAndAngleOutliveTheStringUntilTheViewportIsSet)
{
    penAt(100, 100);
    display.drawPen("s8");
    display.drawPen("r1");
    EXPECT_EQ(display.lastPoint(), (Pixel{102, 100}));
    // Setting the viewport, even to the full screen, puts the scale back, so the next r1 moves one
    // pixel, not two.
    display.setViewport(0, 0, 639, 479);
    penAt(100, 100);
    display.drawPen("r1");
    EXPECT_EQ(display.lastPoint(), (Pixel{101, 100}));
}

TEST_F(PenTest, ColourAboveFifteenIsFifteenAndStays)
{
    penAt(100, 100);
    display.drawPen("c99 r2");
    display.drawPen("r2");
    // The first r2 covers x = 100 to 102 and the second, which names no colour, adds 103 and 104
    // in the same white.
    EXPECT_EQ(ink().size(), 5u);
    EXPECT_EQ(display.currentDrawingColour(), kWhite);
}

TEST_F(PenTest, PaintFillsAtThePenWithoutMovingIt)
{
    penAt(50, 50);
    // The box runs from 50 to 60 both ways, and bf2 steps inside it to (52, 52) without drawing.
    // p2,4 then fills with colour 2 up to the border of colour 4, which leaves 9 by 9 = 81 green
    // pixels.
    ASSERT_TRUE(display.drawPen("c4 r10 d10 l10 u10 bf2 p2,4"));
    EXPECT_EQ(testing::pixelsOfColour(display, kGreen).size(), 81u);
    EXPECT_EQ(display.lastPoint(), (Pixel{52, 52}));
    EXPECT_EQ(display.currentDrawingColour(), kGreen);
    // The pen now stands on the green of the fill, which this command names as its border.
    display.drawPen("p3,2");  // on the border colour: nothing
    EXPECT_TRUE(testing::pixelsOfColour(display, kCyan).empty());
}

TEST_F(PenTest, VariableReferenceReadsTheValueAtDrawingTime)
{
    std::int16_t colour = 1;
    // The string holds a reference to the variable, not its value, so the variable must still
    // exist whenever the string is drawn.
    const std::string glyph = "c=" + display.penVariableReference(colour) + "r3";
    penAt(10, 10);
    display.drawPen(glyph);
    // The same glyph now draws in yellow without being rebuilt; each r3 marks four pixels, on rows
    // of their own.
    colour = 14;
    penAt(10, 20);
    display.drawPen(glyph);
    EXPECT_EQ(testing::pixelsOfColour(display, kBlue).size(), 4u);
    EXPECT_EQ(testing::pixelsOfColour(display, kYellow).size(), 4u);
    EXPECT_EQ(display.penVariableReference(colour), display.penVariableReference(colour));
}

TEST_F(PenTest, FailuresAreIllegalFunctionCallsAfterTheCommandsBefore)
{
    // Each entry starts with a valid "c15 r5" and then breaks one rule. Scales run from 1 to 255
    // and angles from -360 to 360, so the values just outside are here; p needs two colours with a
    // comma between them.
    const char* bad[] = {"c15 r5 x", "c15 r5 c", "c15 r5 s0", "c15 r5 s256", "c15 r5 ta400", "c15 r5 ta361", "c15 r5 ta-361", "c15 r5 tb5",
                         "c15 r5 p4", "c15 r5 p4 4", "c15 r5 t", "c15 r5 m10,10", "c15 r5 r-", "c15 r5 =",
                         "c15 r5 c-1", "c15 r5 r99999", "c15 r5 s=\x7F\x09\x00"};
    for (const char* commands : bad) {
        errors.clear();
        display.selectGraphicsMode();
        penAt(100, 100);
        EXPECT_FALSE(display.drawPen(commands)) << commands;
        EXPECT_EQ(errors, std::vector<int>{kIllegalFunctionCall}) << commands;
        // The six pixels from x = 100 to 105 show that r5 was drawn before the failure and that
        // nothing was added after it.
        EXPECT_EQ(ink().size(), 6u) << commands;
    }
}

TEST_F(PenTest, HugeMovesStayBoundedAndClipped)
{
    penAt(320, 240);
    // At s255 a move of 32767 units is over two million pixels long, far off the screen.
    ASSERT_TRUE(display.drawPen("c15 s255 r32767 l32767 l32767 u32767 ta45 r32767"));
    EXPECT_LE(ink().size(), 640u * 3u);
    // The first move right is cut at the screen's edge, not dropped, so the last column of its row
    // is drawn.
    EXPECT_EQ(display.pixel(639, 240), kWhite);
}

}  // namespace
}  // namespace xword::screen
