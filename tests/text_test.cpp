// Character cells: print, wrap, scroll, numbers, colours and the text mode.

#include <gtest/gtest.h>

#include "support/pixels.hpp"

namespace xword::screen {
namespace {

using testing::cellShows;
using testing::textAt;

// Each test gets its own fixture, so cursor, colours and mode start afresh. The display is built
// from the trap, and members are built in the order they are declared, so the trap has to stay
// above it.
class TextTest : public ::testing::Test {
protected:
    ErrorTrap trap;
    Display display{trap};
};

TEST_F(TextTest, PrintWritesWholeCellsInTheForegroundOnBlack)
{
    display.setViewport(0, 0, 639, 479, kLightGrey);
    display.setColour(kYellow);
    display.setTextPosition(3, 10);
    display.print("Hi");
    EXPECT_TRUE(cellShows(display, 3, 10, 'H', kYellow));
    EXPECT_TRUE(cellShows(display, 3, 11, 'i', kYellow));
    // Row 3, column 10 covers x 72 to 79 and y 32 to 47, so this is the top right pixel of the 'H'
    // cell. The next check, at x = 88, is the first pixel of column 12, just past the text, where
    // the viewport's fill has to survive.
    EXPECT_EQ(display.pixel(9 * 8 + 7, 2 * 16), 0);  // cell ground is black, not grey
    EXPECT_EQ(display.pixel(11 * 8, 2 * 16), kLightGrey);
    EXPECT_EQ(display.textColumn(), 12);
}

TEST_F(TextTest, PrintIgnoresTheViewport)
{
    display.setViewport(100, 100, 200, 200);
    display.setTextPosition(1, 1);
    // Character 0xDB is the full block, which sets the whole cell, so one corner pixel far outside
    // the viewport proves the print.
    display.print(std::string(1, '\xDB'));
    EXPECT_EQ(display.pixel(0, 0), kWhite);
}

TEST_F(TextTest, ArrowAndControlLookingGlyphsPrint)
{
    display.setTextPosition(1, 1);
    // Codes 27, 24, 25, 26 and 219 land in columns 1 to 5. Had one of them moved the cursor
    // instead of printing, the later columns checked below would be off.
    display.print("\x1B\x18\x19\x1A\xDB");
    EXPECT_TRUE(cellShows(display, 1, 1, 27, kWhite));
    EXPECT_TRUE(cellShows(display, 1, 3, 25, kWhite));
    EXPECT_TRUE(cellShows(display, 1, 5, 219, kWhite));
}

TEST_F(TextTest, WrapsPastColumnEighty)
{
    display.setTextPosition(4, 79);
    display.print("abc");
    EXPECT_EQ(textAt(display, 4, 79, 2, kWhite), "ab");
    EXPECT_TRUE(cellShows(display, 5, 1, 'c', kWhite));
    EXPECT_EQ(display.textRow(), 5);
    EXPECT_EQ(display.textColumn(), 2);
}

TEST_F(TextTest, ExactlyEightyColumnsThenALineEndMovesOneRow)
{
    display.setTextPosition(2, 1);
    // The text fills row 2 to its last column. Wrapping there and then ending the line must not
    // count as two moves: the cursor ends on row 3, not 4.
    display.print(std::string(80, 'x'), LineEnd::Yes);
    EXPECT_EQ(display.textRow(), 3);
    EXPECT_EQ(display.textColumn(), 1);
}

TEST_F(TextTest, LineEndOnTheLastRowsScrollsRowsOneToTwentyNine)
{
    // A line end on row 29 and one on row 30 must end alike: rows 1 to 29 move up by one, row 30
    // stays, and the cursor goes to row 29.
    for (int row : {29, 30}) {
        display.selectGraphicsMode();
        display.setTextPosition(1, 1);
        display.print("top");
        display.setTextPosition(2, 1);
        display.print("second");
        display.setTextPosition(30, 1);
        display.print("status");
        display.setTextPosition(row, 10);
        display.print("end", LineEnd::Yes);
        EXPECT_EQ(textAt(display, 1, 1, 6, kWhite), "second") << row;
        EXPECT_EQ(textAt(display, 30, 1, 6, kWhite), "status") << row;
        EXPECT_EQ(display.textRow(), 29);
        EXPECT_EQ(display.textColumn(), 1);
        EXPECT_EQ(display.pixel(0, 28 * 16), 0);
    }
}

TEST_F(TextTest, NumbersPrintWithSignAndTrailingBlank)
{
    display.setTextPosition(1, 1);
    display.printNumber(57);
    display.printNumber(-3);
    display.printNumber(0);
    // A number takes a blank or minus in front and a blank behind: " 57 ", "-3 " and " 0 " make 4
    // + 3 + 3 = 10 columns.
    EXPECT_EQ(textAt(display, 1, 1, 10, kWhite).substr(0, 10), " 57 -3  0 ");
    display.setTextPosition(2, 1);
    display.printNumberTwoColumns(5);
    display.printNumberTwoColumns(12);
    EXPECT_TRUE(cellShows(display, 2, 1, ' ', kWhite));
    // The 5 is padded to " 5" and the 12 follows with no gap, so row 2 reads " 512" from column 1.
    EXPECT_EQ(textAt(display, 2, 2, 3, kWhite), "512");
}

TEST_F(TextTest, PrintBlanksTakesTheCountModuloEighty)
{
    // The pairs are count and resulting column: 85 leaves 5 blanks and column 6, 80 leaves none,
    // and a negative count prints nothing.
    const std::pair<int, int> cases[] = {{5, 6}, {80, 1}, {85, 6}, {-4, 1}};
    for (auto [count, column] : cases) {
        display.setTextPosition(1, 1);
        display.printBlanks(count);
        EXPECT_EQ(display.textColumn(), column) << count;
    }
}

TEST_F(TextTest, AFormFeedClearsTheScreenAndPrintingGoesOnAtTheTop)
{
    display.setViewport(100, 100, 300, 200, kLightGrey);
    display.drawPen("s8 c4 r10");
    display.setColour(kYellow);
    display.setTextPosition(5, 10);
    display.print("ab\fcd");
    EXPECT_EQ(textAt(display, 1, 1, 2, kYellow), "cd");
    EXPECT_EQ(display.textRow(), 1);
    EXPECT_EQ(display.textColumn(), 3);
    // Equal results mean that yellow is found only in the two cells of "cd": the "ab" printed
    // before the form feed is gone.
    EXPECT_EQ(testing::pixelsOfColour(display, kYellow), testing::pixelsOfColourIn(display, kYellow, 0, 0, 15, 15));
    EXPECT_EQ(display.pixel(150, 150), 0);
    // The graphics state starts afresh too, at the middle of the screen.
    EXPECT_EQ(display.lastPoint(), (Pixel{320, 240}));
    EXPECT_EQ(display.penScale(), 4);
    EXPECT_EQ(display.currentDrawingColour(), kYellow);

    display.selectTextMode();
    display.setColours(kWhite, kBlue);
    display.print("x\f\fy");
    EXPECT_EQ(display.textCell(1, 1), (TextCell{'y', 16 * kBlue + kWhite}));
    EXPECT_EQ(display.textCell(1, 2), (TextCell{' ', 16 * kBlue + kWhite}));
}

TEST_F(TextTest, TextModeCellsTakeCharacterAndAttribute)
{
    display.selectTextMode();
    EXPECT_EQ(display.textCell(25, 80), (TextCell{' ', 0x07}));
    ASSERT_TRUE(display.setColours(12, 9));
    display.setTextPosition(4, 25);
    display.print("Q", LineEnd::Yes);
    // Background 9 is stored as 1, since three bits of the attribute hold it: 16 * 1 + 12 = 28.
    // Foreground 12 keeps all four bits.
    EXPECT_EQ(display.textCell(4, 25), (TextCell{'Q', 16 * 1 + 12}));
    EXPECT_EQ(display.textRow(), 5);
    display.setColours(2, 4);
    display.setTextPosition(1, 1);
    display.print(std::string(1, '\xB2'));
    EXPECT_EQ(display.textCell(1, 1), (TextCell{0xB2, 0x42}));

    const std::optional<Frame> frame = display.takeChangedFrame();
    ASSERT_TRUE(frame);
    // 25 rows of 16 pixels make 400, where the graphics screen has 480.
    ASSERT_EQ(frame->heightPx, 400);
    // Row 4, column 25: 'Q' on blue; its first pixel row is background.
    EXPECT_EQ(frame->pixels[3 * 16 * 640 + 24 * 8], kBlue);
}

}  // namespace
}  // namespace xword::screen
