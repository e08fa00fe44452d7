// The flood fill's spreading rule.

#include <gtest/gtest.h>

#include "support/pixels.hpp"

namespace xword::screen {
namespace {

class FillTest : public ::testing::Test {
protected:
    ErrorTrap trap;
    Display display{trap};

    // A black outline (10,10)-(30,30) with a grey inside.
    void greyBox()
    {
        display.drawLine({10, 10}, {30, 30}, kBlack, Shape::Box);
        display.drawLine({11, 11}, {29, 29}, kLightGrey, Shape::FilledBox);
        display.drawLine({0, 0}, {639, 9}, kLightGrey, Shape::FilledBox);
    }
};

TEST_F(FillTest, FillsUpToTheBorderColour)
{
    display.drawLine({10, 10}, {30, 30}, kRed, Shape::Box);
    ASSERT_TRUE(display.floodFill({20, 20}, kGreen, kRed));
    EXPECT_EQ(testing::pixelsOfColour(display, kGreen).size(), 19u * 19u);
    EXPECT_EQ(display.pixel(9, 20), 0);
    EXPECT_EQ(display.lastPoint(), (Pixel{20, 20}));
    EXPECT_EQ(display.currentDrawingColour(), kGreen);
}

TEST_F(FillTest, ASeedOnTheBorderColourPaintsNothing)
{
    display.drawLine({10, 10}, {30, 30}, kRed, Shape::Box);
    display.floodFill({10, 20}, kGreen, kRed);
    EXPECT_TRUE(testing::pixelsOfColour(display, kGreen).empty());
}

TEST_F(FillTest, ASeedOutsideTheViewportPaintsNothing)
{
    display.setViewport(100, 100, 200, 200);
    display.floodFill({-5, 10}, kGreen);
    EXPECT_TRUE(testing::pixelsOfColour(display, kGreen).empty());
}

TEST_F(FillTest, TheViewportEdgeStopsTheFill)
{
    display.setViewport(100, 100, 200, 150);
    display.floodFill({10, 10}, kGreen, kRed);
    EXPECT_EQ(testing::pixelsOfColour(display, kGreen).size(), 101u * 51u);
    EXPECT_EQ(display.pixel(99, 120), 0);
    EXPECT_EQ(display.pixel(150, 151), 0);
}

TEST_F(FillTest, SpreadsOnlyToSideNeighboursNotAcrossCorners)
{
    // Two black squares cut out of red, (11,11)-(19,19) and (20,20)-(28,28):
    // the pixels (19,19) and (20,20) touch at a corner only, with red at
    // (20,19) and (19,20). The fill of one square stays in it.
    display.drawLine({0, 0}, {40, 40}, kRed, Shape::FilledBox);
    display.drawLine({11, 11}, {19, 19}, kBlack, Shape::FilledBox);
    display.drawLine({20, 20}, {28, 28}, kBlack, Shape::FilledBox);
    display.floodFill({15, 15}, kGreen, kRed);
    EXPECT_EQ(testing::pixelsOfColour(display, kGreen).size(), 9u * 9u);
    EXPECT_EQ(display.pixel(19, 19), kGreen);
    EXPECT_EQ(display.pixel(20, 20), kBlack);
    EXPECT_EQ(testing::pixelsOfColour(display, kBlack).size(), 640u * 480u - 41u * 41u + 9u * 9u);
}

TEST_F(FillTest, ARunThatDidNotChangeSpreadsNoFurther)
{
    greyBox();
    display.plotPoint({20, 20}, kBlue);  // on the seed's row
    display.plotPoint({20, 25}, kBlue);  // cut off by unchanged grey rows
    display.floodFill({15, 20}, kLightGrey, kBlack);
    EXPECT_EQ(display.pixel(20, 20), kLightGrey);
    EXPECT_EQ(display.pixel(20, 25), kBlue);
}

TEST_F(FillTest, TheSeedRunSpreadsEvenWhenUnchanged)
{
    greyBox();
    display.plotPoint({20, 19}, kBlue);
    display.plotPoint({21, 18}, kBlue);
    display.floodFill({15, 20}, kLightGrey, kBlack);
    EXPECT_EQ(display.pixel(20, 19), kLightGrey);
    EXPECT_EQ(display.pixel(21, 18), kLightGrey);
}

TEST_F(FillTest, GoesAroundCorners)
{
    // A U-shaped red outline: the fill seeded in one arm reaches the other.
    display.drawLine({10, 10}, {50, 40}, kRed, Shape::Box);
    display.drawLine({25, 10}, {35, 30}, kRed, Shape::FilledBox);
    display.floodFill({15, 15}, kGreen, kRed);
    EXPECT_EQ(display.pixel(45, 15), kGreen);
    EXPECT_EQ(testing::pixelsOfColour(display, kGreen).size(), 39u * 29u - 11u * 20u);
}

}  // namespace
}  // namespace xword::screen
