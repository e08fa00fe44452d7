// Pointer presses: from a host's output to a screen pixel, from a screen
// pixel to a cell, and what a press does in play and on the other screens.

#include <gtest/gtest.h>

#include <optional>

#include "puzzle/geometry.hpp"
#include "screen/picture_area.hpp"
#include "support/board_game.hpp"
#include "support/game_harness.hpp"
#include "support/screen_match.hpp"

namespace xword {
namespace {

using screen::Pixel;
using screen::HostInputCode;
using testing::character;
using testing::key;
using testing::pointerPress;
using testing::screenOf;

struct OutputCase {
    double x;
    double y;
    int outputWidth;
    int outputHeight;
    int frameWidth;
    int frameHeight;
    std::optional<Pixel> expected;
};

TEST(PictureArea, OutputPointsMapThroughTheCentred43Area)
{
    const std::optional<Pixel> none;
    const OutputCase cases[] = {
        // One to one.
        {0, 0, 640, 480, 640, 480, Pixel{0, 0}},
        {639.9, 479.9, 640, 480, 640, 480, Pixel{639, 479}},
        {640, 10, 640, 480, 640, 480, none},
        {-0.1, 10, 640, 480, 640, 480, none},
        {10, 480, 640, 480, 640, 480, none},
        // Whole multiples: each screen pixel is a block of output pixels.
        {127, 201, 1280, 960, 640, 480, Pixel{63, 100}},
        {1279, 959, 1280, 960, 640, 480, Pixel{639, 479}},
        {1919, 1439, 1920, 1440, 640, 480, Pixel{639, 479}},
        // Not a multiple (1.5625 output pixels a screen pixel).
        {500, 375, 1000, 750, 640, 480, Pixel{320, 240}},
        {15.7, 15.5, 1000, 750, 640, 480, Pixel{10, 9}},
        {999.9, 749.9, 1000, 750, 640, 480, Pixel{639, 479}},
        // Wide output: bars left and right (area 1440x1080 from x = 240).
        {239.9, 500, 1920, 1080, 640, 480, none},
        {240, 0, 1920, 1080, 640, 480, Pixel{0, 0}},
        {1679.9, 1079, 1920, 1080, 640, 480, Pixel{639, 479}},
        {1680, 500, 1920, 1080, 640, 480, none},
        // Tall output: bars above and below (area 800x600 from y = 200).
        {400, 199, 800, 1000, 640, 480, none},
        {400, 200, 800, 1000, 640, 480, Pixel{320, 0}},
        {400, 800, 800, 1000, 640, 480, none},
        // Text-mode frames are stretched over the same area.
        {640, 480, 1280, 960, 640, 400, Pixel{320, 200}},
        {0, 959, 1280, 960, 640, 400, Pixel{0, 399}},
        {5, 479.9, 640, 480, 640, 400, Pixel{5, 399}},
        {1000, 230, 1920, 1080, 640, 400, Pixel{337, 85}},
        // Nothing to map onto.
        {0, 0, 0, 0, 640, 480, none},
        {0, 0, 640, 480, 0, 0, none},
    };
    for (const OutputCase& c : cases) {
        EXPECT_EQ(screen::framePixelAt(c.x, c.y, c.outputWidth, c.outputHeight, c.frameWidth, c.frameHeight),
                  c.expected)
            << "(" << c.x << ", " << c.y << ") of " << c.outputWidth << "x" << c.outputHeight << " showing "
            << c.frameWidth << "x" << c.frameHeight;
    }
}

// The screen pixel at the middle of a square.
Pixel squareCentre(int row, int column)
{
    return {23 + puzzle::kCellPitch * column, puzzle::boardRowPx(27 + puzzle::kCellPitch * row)};
}

Pixel cellCentre(int cell)
{
    const puzzle::Square square = puzzle::squareOf(cell);
    return squareCentre(square.row, square.column);
}

TEST(CellAtScreenPixel, CentresLinesBlackSquaresAndOutside)
{
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell) {
        const Pixel centre = cellCentre(cell);
        EXPECT_EQ(puzzle::cellAtScreenPixel(centre.x, centre.y), cell) << cell;
    }
    for (int row = 0; row < puzzle::kGridSize; ++row)
        for (int column = 0; column < puzzle::kGridSize; ++column)
            if (puzzle::isBlack(row, column)) {
                const Pixel centre = squareCentre(row, column);
                EXPECT_EQ(puzzle::cellAtScreenPixel(centre.x, centre.y), 0) << row << "," << column;
            }
    // Every grid line and both frames, across the whole grid.
    for (int k = 0; k <= puzzle::kGridSize; ++k) {
        for (int x = 0; x < 340; ++x)
            EXPECT_EQ(puzzle::cellAtScreenPixel(x, puzzle::boardRowPx(15 + puzzle::kCellPitch * k)), 0) << x;
        for (int y = 59; y < 400; ++y)
            EXPECT_EQ(puzzle::cellAtScreenPixel(11 + puzzle::kCellPitch * k, y), 0) << y;
    }
    for (int x = 0; x < 340; ++x)
        EXPECT_EQ(puzzle::cellAtScreenPixel(x, puzzle::boardRowPx(16)), 0) << x;
    for (int y = 59; y < 400; ++y)
        EXPECT_EQ(puzzle::cellAtScreenPixel(12, y), 0) << y;
    const Pixel outside[] = {{5, 200}, {400, 200}, {500, 420}, {100, 30}, {100, 470}, {-1, -1}, {640, 480}};
    for (const Pixel p : outside)
        EXPECT_EQ(puzzle::cellAtScreenPixel(p.x, p.y), 0) << p.x << "," << p.y;
}

// On the board as drawn, every grey pixel of the grid belongs to a cell, and
// grey pixels side by side to the same one: the squares the player sees are
// the squares a press finds.
TEST(CellAtScreenPixel, TheDrawnSquaresAreTheCells)
{
    testing::SetUpGame game;
    const screen::Display& board = game.pc.display;
    int greyPixels = 0;
    for (int y = puzzle::boardRowPx(16) + 1; y < puzzle::boardRowPx(327); ++y) {
        for (int x = 13; x < 323; ++x) {
            if (board.pixel(x, y) != screen::kLightGrey)
                continue;
            ++greyPixels;
            const int cell = puzzle::cellAtScreenPixel(x, y);
            ASSERT_NE(cell, 0) << "(" << x << ", " << y << ")";
            if (board.pixel(x + 1, y) == screen::kLightGrey) {
                ASSERT_EQ(puzzle::cellAtScreenPixel(x + 1, y), cell) << "(" << x << ", " << y << ")";
            }
            if (board.pixel(x, y + 1) == screen::kLightGrey) {
                ASSERT_EQ(puzzle::cellAtScreenPixel(x, y + 1), cell) << "(" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(greyPixels, 125 * 200);
}

TEST(PointerPlay, APressOnAWhiteSquareIsTheArrowsToIt)
{
    for (const int target : {63, 125, 8}) {
        testing::SetUpGame arrows;
        arrows.goTo(target);
        testing::SetUpGame pressed;
        const Pixel centre = cellCentre(target);
        pressed.play({pointerPress(centre.x, centre.y)});
        EXPECT_EQ(pressed.game.cursor().currentCell(), target);
        EXPECT_TRUE(testing::sameScreen(pressed.screen(), arrows.screen())) << target;
    }
    // A press in a square's corner, beside its lines, and a second press.
    testing::SetUpGame arrows;
    arrows.goTo(63);
    arrows.goTo(20);
    testing::SetUpGame pressed;
    const puzzle::Square square = puzzle::squareOf(63);
    pressed.play({pointerPress(12 + puzzle::kCellPitch * square.column,
                               puzzle::boardRowPx(15 + puzzle::kCellPitch * square.row) + 1),
                  pointerPress(cellCentre(20).x, cellCentre(20).y)});
    EXPECT_EQ(pressed.game.cursor().currentCell(), 20);
    EXPECT_TRUE(testing::sameScreen(pressed.screen(), arrows.screen()));
}

TEST(PointerPlay, PressesOffTheWhiteSquaresChangeNothingAndAreNoKeys)
{
    testing::SetUpGame untouched;
    testing::SetUpGame pressed;
    const Pixel black = squareCentre(0, 0);
    const Pixel line = {cellCentre(63).x, puzzle::boardRowPx(15 + puzzle::kCellPitch * 5)};
    // The black square, a grid line, the frame, the panel, the clue panel
    // below the grid, the header band, then a letter: it goes in cell 1.
    pressed.play({pointerPress(black.x, black.y), pointerPress(line.x, line.y), pointerPress(11, 200),
                  pointerPress(500, 200), pointerPress(300, 450), pointerPress(320, 20), character('q')});
    untouched.play({character('q')});
    EXPECT_EQ(pressed.game.cursor().currentCell(), 1);
    EXPECT_EQ(pressed.game.grid().contents(1), "Q");
    EXPECT_TRUE(testing::sameScreen(pressed.screen(), untouched.screen()));
}

TEST(PointerPlay, TheSolutionPanelWaitsForAKeyAfterAPress)
{
    const Pixel centre = cellCentre(63);
    testing::GameHarness harness({character('/'), pointerPress(centre.x, centre.y), character('a'),
                                  key(HostInputCode::Escape)});
    EXPECT_EQ(harness.run(), 0);
    // 'a' took the panel away: it was typed nowhere, the press moved nothing.
    EXPECT_EQ(harness.game.grid().contents(1), "");
    EXPECT_EQ(harness.game.cursor().currentCell(), 1);
    ASSERT_EQ(harness.screenAtKey.size(), 5u);
    EXPECT_TRUE(testing::sameScreen(screenOf(harness.screenAtKey[3]), screenOf(harness.screenAtKey[2])));
}

TEST(PointerPlay, TheTitleAndTheClosingScreensTakeNoPressForAKey)
{
    const Pixel centre = cellCentre(63);
    // Esc on the title goes to the closing screens, which wait for one key.
    testing::GameHarness plain({key(HostInputCode::Escape), character('x')}, testing::Start::AtTitle);
    testing::GameHarness pressed({pointerPress(centre.x, centre.y), key(HostInputCode::Escape),
                                  pointerPress(320, 240), character('x')},
                                 testing::Start::AtTitle);
    EXPECT_EQ(plain.run(), 0);
    EXPECT_EQ(pressed.run(), 0);
    EXPECT_EQ(plain.host.keysLeft(), 0u);
    EXPECT_EQ(pressed.host.keysLeft(), 0u);
    EXPECT_TRUE(testing::sameScreen(screenOf(pressed.pc.display), screenOf(plain.pc.display)));
}

}  // namespace
}  // namespace xword
