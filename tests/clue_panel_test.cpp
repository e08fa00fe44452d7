// The clue boxes and the key help below the grid: texts, code page 437 box
// characters, colours, what each operation leaves behind, and the clues that
// the cursor's cell brings up.

#include <gtest/gtest.h>

#include <string>

#include "board/board_screen.hpp"
#include "board/clue_panel.hpp"
#include "flow/game.hpp"
#include "puzzle/clue_texts.hpp"
#include "puzzle/content.hpp"
#include "puzzle/words.hpp"
#include "support/board_game.hpp"
#include "support/pixels.hpp"

namespace xword::board {
namespace {

using screen::HostInputCode;
using testing::SetUpGame;
using testing::textAt;

// Code page 437 bytes of the box lines, written out byte by byte.
std::string bytes(std::initializer_list<int> codes)
{
    // Code 0xCD does not fit a signed char, but the cast keeps its eight bits, so the string holds
    // the byte that the code page numbers.
    std::string text;
    for (int code : codes)
        text += static_cast<char>(code);
    return text;
}

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string repeat(int code, int count)
{
    return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

// " ╔══╦════════╡Across╞═════════════════╗ "
const std::string kAcrossTop = bytes({0x20, 0xC9, 0xCD, 0xCD, 0xCB}) + repeat(0xCD, 8) + bytes({0xB5}) + "Across" +
                               bytes({0xC6}) + repeat(0xCD, 17) + bytes({0xBB, 0x20});
// " ╔══╦═════════╡Down╞══════════════════╗ "
const std::string kDownTop = bytes({0x20, 0xC9, 0xCD, 0xCD, 0xCB}) + repeat(0xCD, 9) + bytes({0xB5}) + "Down" +
                             bytes({0xC6}) + repeat(0xCD, 18) + bytes({0xBB, 0x20});
// " ║  ║                                 ║ "
const std::string kMiddle = bytes({0x20, 0xBA, 0x20, 0x20, 0xBA}) + repeat(0x20, 33) + bytes({0xBA, 0x20});
// " ╚══╩═════════════════════════════════╝ "
const std::string kBottom = bytes({0x20, 0xC8, 0xCD, 0xCD, 0xCA}) + repeat(0xCD, 33) + bytes({0xBC, 0x20});

// Text rows count from 1. These are the middle lines, which carry the clues; each box also has a
// line above and one below, so the across box fills rows 23 to 25 and the down box rows 27 to 29.
constexpr int kAcrossRow = 24;
constexpr int kDownRow = 28;

// The text must not be longer than the width: the unsigned subtraction would wrap and the
// constructor would throw. With width 32, "Scent" gets 27 spaces.
std::string padded(const std::string& text, std::size_t width)
{
    return text + std::string(width - text.size(), ' ');
}

// True when every lit pixel of the columns of a row has the given colour.
bool litIn(const screen::Display& display, int row, int firstColumn, int lastColumn, int colour)
{
    // Rows are 16 pixels high and columns 8 wide, both counted from 1 and with the last one
    // included. Row 24, columns 4 to 5, covers y 368 to 383 and x 24 to 39.
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (firstColumn - 1) * 8; x < lastColumn * 8; ++x)
            if (display.pixel(x, y) != screen::kBlack && display.pixel(x, y) != colour)
                return false;
    // A wholly black area passes too, so this only rules out foreign colours. The tests pair it
    // with textAt, which says what is written there.
    return true;
}

TEST(ClueTexts, FillHasEveryWordsTextAtItsLength)
{
    puzzle::ClueTexts texts;
    texts.fillClueTexts();
    using puzzle::Direction;
    // Indexes with no clue behind them read as empty text. Across 0 matters to the panel tests,
    // where word 0 means that the cell has no word in that direction.
    EXPECT_EQ(texts.text(Direction::Across, 0), "");
    EXPECT_EQ(texts.text(Direction::Down, 30), "");
    for (int word = 1; word <= puzzle::kWordCount; ++word) {
        for (const Direction direction : {Direction::Across, Direction::Down})
            EXPECT_EQ(static_cast<int>(texts.text(direction, word).size()), puzzle::clueLength(direction, word))
                << (direction == Direction::Across ? "across " : "down ") << word;
    }
    // Matching lengths would not reveal two swapped texts of equal size or a wrong letter, so a
    // few texts are compared in full.
    EXPECT_EQ(texts.text(Direction::Across, 1), "Scent");
    EXPECT_EQ(texts.text(Direction::Across, 2), "Tub");
    EXPECT_EQ(texts.text(Direction::Down, 1), "Mean");
    EXPECT_EQ(texts.text(Direction::Down, 2), "Mr. Halliday");
}

TEST(HelpPanel, KeyHelpTextsAndColours)
{
    SetUpGame game;
    const screen::Display& d = game.pc.display;
    constexpr int grey = screen::kLightGrey, yellow = screen::kYellow;
    struct Run {
        int row, column;
        std::string text;
        int colour;
    };
    // Every run of the help, in its colour; each is checked pixel by pixel.
    const Run runs[] = {
        {23, 45, " Use ArrowKeys ", grey},
        {23, 64, " To Move Cursor ", grey},
        {24, 45, "   Type/Over-type Any Character    ", grey},
        {25, 45, std::string(35, ' '), grey},
        {26, 45, "    ", grey},
        {26, 49, "Spacebar", yellow},
        {26, 57, " To Erase Character    ", grey},
        {27, 45, "      ", grey},
        {27, 51, "\\", yellow},
        {27, 52, " or ", grey},
        {27, 56, "/", yellow},
        {27, 57, " To See Solution       ", grey},
        {28, 45, std::string(35, ' '), grey},
        {29, 45, "             ", grey},
        {29, 58, "Esc", yellow},
        {29, 61, " To Quit           ", grey},
    };
    // The runs and the four arrows together fill columns 45 to 79 without a gap. In row 26 the
    // runs start at 45, 49 and 57 and are 4, 8 and 23 characters wide, ending at column 79.
    for (const Run& run : runs) {
        const int width = static_cast<int>(run.text.size());
        EXPECT_EQ(textAt(d, run.row, run.column, width, run.colour), run.text) << "row " << run.row;
        // The last column is included, hence the minus 1: "Spacebar" starts at 49 and ends at 56.
        EXPECT_TRUE(litIn(d, run.row, run.column, run.column + width - 1, run.colour)) << run.text;
    }
    // The arrows, characters 27, 24, 25, 26 (below the codes that textAt reads).
    const unsigned char arrows[] = {27, 24, 25, 26};
    // The arrows stand in columns 60 to 63, between the two grey runs of row 23, which end at 59
    // and resume at 64.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(testing::cellShows(d, 23, 60 + k, arrows[k], yellow)) << "arrow " << k;
    EXPECT_TRUE(litIn(d, 23, 60, 63, yellow));
}

TEST(HelpPanel, BoxesAreGreenCodePage437Lines)
{
    SetUpGame game;
    const screen::Display& d = game.pc.display;
    constexpr int green = screen::kGreen;
    // Each box line is 40 characters wide and starts at column 2, so it ends at column 41.
    EXPECT_EQ(textAt(d, 23, 2, 40, green), kAcrossTop);
    EXPECT_EQ(textAt(d, 25, 2, 40, green), kBottom);
    EXPECT_EQ(textAt(d, 27, 2, 40, green), kDownTop);
    EXPECT_EQ(textAt(d, 29, 2, 40, green), kBottom);
    // These rows cannot be compared with kMiddle as a whole, because the game already shows the
    // clues of cell 1 in them. A line's index 0 lies in column 2, so column 6 is index 4 and
    // column 40 is index 38.
    for (int row : {kAcrossRow, kDownRow}) {
        // The frame of the middle lines around the clue fields.
        EXPECT_EQ(textAt(d, row, 2, 2, green), kMiddle.substr(0, 2));
        EXPECT_EQ(textAt(d, row, 6, 2, green), kMiddle.substr(4, 2));
        EXPECT_EQ(textAt(d, row, 40, 2, green), kMiddle.substr(38, 2));
    }
}

TEST(HelpPanel, DrawnAloneOnTheBoardItLeavesGreenAndTheCursorBehindIt)
{
    // No game is set up here, since its clues would change both the colour and the text position
    // that the help panel leaves.
    screen::ErrorTrap trap;
    screen::Display d(trap);
    BoardScreen(d).drawBoardScreen();
    CluePanel(d, trap).drawHelpPanel();
    EXPECT_EQ(d.foregroundColour(), screen::kGreen);
    // The lower edge of the down box has to be the last thing printed: it starts at column 2 in
    // row 29 and its 40 characters leave the text cursor at column 42. Drawing the key help after
    // the boxes would break this.
    EXPECT_EQ(d.textRow(), 29);
    EXPECT_EQ(d.textColumn(), 42);
    // Empty boxes: the middle lines as they stand.
    EXPECT_EQ(textAt(d, kAcrossRow, 2, 40, screen::kGreen), kMiddle);
    EXPECT_EQ(textAt(d, kDownRow, 2, 40, screen::kGreen), kMiddle);
}

TEST(HelpPanel, UntouchedColumnsKeepTheBoardsGrey)
{
    SetUpGame game;
    const screen::Display& d = game.pc.display;
    // Stricter than litIn: every pixel has to be grey, so a black one fails as well.
    const auto greyColumns = [&](int row, int firstColumn, int lastColumn) {
        for (int y = (row - 1) * 16; y < row * 16; ++y)
            for (int x = (firstColumn - 1) * 8; x < lastColumn * 8; ++x)
                if (d.pixel(x, y) != screen::kLightGrey)
                    return false;
        return true;
    };
    // The boxes take columns 2 to 41 and the help 45 to 79, which leaves column 1, columns 42 to
    // 44 and column 80 to the board.
    for (int row = 23; row <= 29; ++row) {
        EXPECT_TRUE(greyColumns(row, 1, 1)) << "row " << row;
        EXPECT_TRUE(greyColumns(row, 42, 44)) << "row " << row;
        EXPECT_TRUE(greyColumns(row, 80, 80)) << "row " << row;
    }
    // Row 26 is the gap between the two boxes.
    EXPECT_TRUE(greyColumns(26, 2, 41));
    // The same after the cursor has been round cells with and without words.
    for (int cell : {45, 61, 96, 125, 1})
        game.goTo(cell);
    // The cells visited include 45, which has no across word, and 61, which has no down word, so
    // blanking a line is covered here as well as writing one.
    for (int row = 23; row <= 29; ++row)
        EXPECT_TRUE(greyColumns(row, 1, 1) && greyColumns(row, 42, 44) && greyColumns(row, 80, 80)) << "row " << row;
    EXPECT_TRUE(greyColumns(26, 2, 41));
}

TEST(ClueLines, LeaveTheirColourBehind)
{
    screen::ErrorTrap trap;
    screen::Display display(trap);
    CluePanel panel(display, trap);
    panel.showAcrossClueLine(1, 1, "Scent");
    EXPECT_EQ(display.foregroundColour(), screen::kYellow);
    panel.showDownClueLine(2, 2, "Mr. Halliday");
    EXPECT_EQ(display.foregroundColour(), screen::kWhite);
    // The text cursor stands behind the clue text, from column 8.
    EXPECT_EQ(display.textRow(), kDownRow);
    // The 12 characters of "Mr. Halliday" start at column 8 and end at 19. Blanks printed after
    // the text to fill the field would leave the cursor further right.
    EXPECT_EQ(display.textColumn(), 20);

    // The cursor's clues refreshed on a move: across first, then down.
    SetUpGame game;
    game.goTo(2);
    // Cell 2 keeps across word 1 and brings up down word 2. If the across line were refreshed
    // last, the colour would be yellow and the text row 24.
    EXPECT_EQ(game.pc.display.foregroundColour(), screen::kWhite);
    EXPECT_EQ(game.pc.display.textRow(), kDownRow);
    EXPECT_EQ(game.pc.display.textColumn(), 20);
}

TEST(ClueLines, AWordBeyondThePuzzleShowsItsNumberAndFails)
{
    screen::ErrorTrap trap;
    std::vector<int> errors;
    // The handler records the error and returns, so the call ends normally and the test can look
    // at what reached the screen.
    trap.arm([&errors](int number) { errors.push_back(number); });
    screen::Display display(trap);
    CluePanel(display, trap).showAcrossClueLine(30, 51, "never shown");
    // Exactly one error is expected. The number 51 is printed before the word 30 is looked up, and
    // the failure keeps the clue text from being printed.
    EXPECT_EQ(errors, std::vector<int>{screen::kSubscriptOutOfRange});
    EXPECT_EQ(textAt(display, kAcrossRow, 4, 2, screen::kYellow), "51");
    EXPECT_EQ(textAt(display, kAcrossRow, 8, 32, screen::kYellow), std::string(32, ' '));
}

// The word is an index into the clue texts, while the number is the one printed in the puzzle:
// across word 3 shows as " 9". Numbers are written two characters wide, as on the screen, and are
// ignored where the word is 0.
struct CellClues {
    int cell;
    int acrossWord;          // 0: the across line stays blank
    const char* acrossNumber;
    int downWord;            // 0: the down line stays blank
    const char* downNumber;
};

// Shows the number and text fields of one clue line: the number
// right-aligned in columns 4 and 5, the text in columns 8 to 39, all in the
// line's colour; both blank for word 0.
void expectClueLine(const screen::Display& d, int row, int colour, int word, const char* number,
                    const std::string& text, int cell)
{
    // Word 0 decides alone that the line is blank; the number and text passed with it are not
    // used.
    const bool blank = word == 0;
    EXPECT_EQ(textAt(d, row, 4, 2, colour), blank ? "  " : number) << "cell " << cell << " row " << row;
    // The whole field is compared, so remains of a longer clue shown earlier make this fail.
    EXPECT_EQ(textAt(d, row, 8, 32, colour), padded(blank ? "" : text, 32)) << "cell " << cell << " row " << row;
    EXPECT_TRUE(litIn(d, row, 4, 5, colour)) << "cell " << cell;
    // Column 7, the space between the frame and the text, is included.
    EXPECT_TRUE(litIn(d, row, 7, 39, colour)) << "cell " << cell;
    // The frame stays whole around the fields.
    EXPECT_EQ(textAt(d, row, 2, 2, screen::kGreen), kMiddle.substr(0, 2)) << "cell " << cell;
    EXPECT_EQ(textAt(d, row, 6, 2, screen::kGreen), kMiddle.substr(4, 2)) << "cell " << cell;
    EXPECT_EQ(textAt(d, row, 40, 2, screen::kGreen), kMiddle.substr(38, 2)) << "cell " << cell;
}

void expectClues(const SetUpGame& game, const CellClues& c)
{
    const screen::Display& d = game.pc.display;
    const puzzle::Cursor& cursor = game.game.cursor();
    // The cursor's state is checked before the screen, which tells a wrong word from a right word
    // drawn wrongly.
    EXPECT_EQ(cursor.currentCell(), c.cell);
    EXPECT_EQ(cursor.currentAcrossWord(), c.acrossWord) << "cell " << c.cell;
    EXPECT_EQ(cursor.currentDownWord(), c.downWord) << "cell " << c.cell;
    // Entry 0 of the text table is read for a cell without a word, so the table has to have one;
    // expectClueLine then ignores it.
    expectClueLine(d, kAcrossRow, screen::kYellow, c.acrossWord, c.acrossNumber,
                   std::string(puzzle::kAcrossClueTexts[static_cast<std::size_t>(c.acrossWord)]), c.cell);
    expectClueLine(d, kDownRow, screen::kWhite, c.downWord, c.downNumber,
                   std::string(puzzle::kDownClueTexts[static_cast<std::size_t>(c.downWord)]), c.cell);
}

TEST(ClueLines, ShowTheWordsOfTheCursorsCell)
{
    const CellClues cases[] = {
        {1, 1, " 1", 1, " 1"},     {2, 1, " 1", 2, " 2"},     {11, 3, " 9", 2, " 2"},
        {22, 5, "12", 2, " 2"},    {44, 10, "19", 1, " 1"},   {45, 0, "", 13, "17"},
        {61, 15, "26", 0, ""},     {63, 15, "26", 13, "17"},  {104, 25, "45", 29, "46"},
        {125, 29, "50", 21, "32"}, {5, 2, " 5", 5, " 5"},     {81, 0, "", 13, "17"},
    };
    // One game serves all the cases, so their order counts: 45 after 44 has to erase an across
    // clue, and 63 after 61 has to bring back a down clue.
    SetUpGame game;
    for (const CellClues& c : cases) {
        game.goTo(c.cell);
        expectClues(game, c);
    }
}

TEST(ClueLines, TheFixedSampleClues)
{
    // The expected texts are spelled out here, whereas expectClues takes them from the clue tables
    // and would follow a mistake made there.
    SetUpGame game;
    EXPECT_EQ(textAt(game.pc.display, kAcrossRow, 8, 5, screen::kYellow), "Scent");
    EXPECT_EQ(textAt(game.pc.display, kDownRow, 8, 4, screen::kWhite), "Mean");
    game.goTo(2);
    EXPECT_EQ(textAt(game.pc.display, kDownRow, 8, 12, screen::kWhite), "Mr. Halliday");
    game.goTo(5);
    EXPECT_EQ(textAt(game.pc.display, kAcrossRow, 8, 3, screen::kYellow), "Tub");
}

TEST(ClueLines, MovingOntoACellWithoutAnAcrossWordBlanksTheLine)
{
    SetUpGame game;
    game.goTo(44);
    game.press(testing::kRightKey);
    expectClues(game, {45, 0, "", 13, "17"});
    // Since the old number survives, the blanking has to depend on word 0 and not on the clue
    // number.
    EXPECT_EQ(game.game.cursor().currentAcrossClueNumber(), 19);  // kept from cell 44, not shown
    game.press(testing::kRightKey);
    expectClues(game, {46, 11, "20", 8, " 8"});
}

TEST(ClueLines, ALongClueFollowedByAShortOneLeavesNoTrace)
{
    SetUpGame game;
    game.goTo(96);  // across 43: 29 characters
    // Across 43 is word 24, hence the index. The length is asserted because the test proves
    // nothing unless the first clue is longer than the next: 29 characters reach column 36, while
    // "Scent" ends at 12, leaving columns 13 to 36 to be erased.
    ASSERT_EQ(puzzle::kAcrossClueTexts[24].size(), 29u);
    game.goTo(104);  // down 46: 29 characters
    ASSERT_EQ(puzzle::kDownClueTexts[29].size(), 29u);
    game.goTo(1);
    expectClues(game, {1, 1, " 1", 1, " 1"});
    EXPECT_EQ(textAt(game.pc.display, kAcrossRow, 8, 32, screen::kYellow), padded("Scent", 32));
    EXPECT_EQ(textAt(game.pc.display, kDownRow, 8, 32, screen::kWhite), padded("Mean", 32));
}

TEST(ClueLines, FollowTheArrowKeysThroughTheMainLoop)
{
    using testing::key;
    // The moves go in as key presses through play instead of goTo. The second call continues from
    // cell 10, where the first one stopped.
    SetUpGame game;
    // Down from cell 1 to cell 10 (across word 3, down word 1), then right to 11.
    game.play({key(HostInputCode::Down)});
    // Moving down changes the across word and keeps the down word; the move to the right below
    // does the reverse.
    expectClues(game, {10, 3, " 9", 1, " 1"});
    game.play({key(HostInputCode::Right)});
    expectClues(game, {11, 3, " 9", 2, " 2"});
}

}  // namespace
}  // namespace xword::board
