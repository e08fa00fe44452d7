// The game in words, from hand-built accounts of frames alone: each
// expected sentence is written out here by hand.

#include "platform/shared/narration.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/shown.hpp"
#include "screen/text_segments.hpp"

namespace xword::platform {
namespace {

using screen::Scene;

// Builds a clue whose word length is the length of letters, with a space for each blank square, so
// four spaces make a blank word of 4 letters. The square counts from 0 while the narration counts
// from 1: square 1 is said as "letter 2". Where no word runs through the cell, the number is 0 and
// the square -1.
screen::ShownClue clue(int number, std::string_view text, std::string_view letters, int square)
{
    screen::ShownClue made{.clueNumber = number, .text = text};
    made.length = static_cast<int>(letters.size());
    for (std::size_t k = 0; k < letters.size(); ++k)
        made.letters[k] = letters[k];
    made.currentSquare = square;
    return made;
}

// Stands in for the game: each override returns the field beside it, so a test sets up a frame by
// filling in fields. Being a plain value, it can be copied and changed to make the next frame.
struct FakeShown final : screen::ShownGame {
    Scene shownScene = Scene::Board;
    screen::ShownCell cell;
    screen::ShownClue across;
    screen::ShownClue down;
    std::vector<std::string> lines;
    std::vector<std::string> rows;
    std::vector<std::string> keys;
    screen::Answer given = screen::Answer::None;

    Scene scene() const override { return shownScene; }
    screen::ShownCell currentCell() const override { return cell; }
    screen::ShownClue acrossClue() const override { return across; }
    screen::ShownClue downClue() const override { return down; }
    std::vector<std::string> shownLines() const override { return lines; }
    std::vector<std::string> solutionRows() const override { return rows; }
    std::vector<std::string> keyHelpLines() const override { return keys; }
    screen::Answer answer() const override { return given; }
};

// The board on row 1, column 1 (cell 1) of an empty grid: 1 Across "Scent",
// 1 Down "Mean".
FakeShown boardAt(int cell, int row, int column, screen::ShownClue across, screen::ShownClue down)
{
    FakeShown shown;
    shown.cell = {.cell = cell, .row = row, .column = column};
    shown.across = across;
    shown.down = down;
    // Every board made here has this one key line, which is why the full announcements expected
    // below begin with "Keys: Esc To Quit."
    shown.keys = {"Esc To Quit"};
    return shown;
}

const FakeShown kCell1 = boardAt(1, 1, 1, clue(1, "Scent", "    ", 0), clue(1, "Mean", "      ", 0));
const FakeShown kCell2 = boardAt(2, 1, 2, clue(1, "Scent", "    ", 1), clue(2, "Mr. Halliday", "   ", 0));
// Both words cross at cell 2, so the typed D has to appear in both clues: at square 1 of the
// across word and at square 0 of the down word. A change to one string needs the same change in
// the other.
const FakeShown kCell2Typed = boardAt(2, 1, 2, clue(1, "Scent", " D  ", 1), clue(2, "Mr. Halliday", "D  ", 0));
const FakeShown kCell3 = boardAt(3, 1, 3, clue(1, "Scent", " D  ", 2), clue(3, "Tub", "    ", 0));
// No across word runs through this cell, and the down word is the one from cell 1, now at its
// second square.
const FakeShown kCell14 = boardAt(14, 2, 1, clue(0, "", "", -1), clue(1, "Mean", "      ", 1));

FakeShown withScene(FakeShown shown, Scene scene, std::vector<std::string> lines,
                    screen::Answer answer = screen::Answer::None)
{
    // The frame came in by value, so the shared constants stay as they are. The cell, clues and
    // key lines are kept, and a frame of another scene still carries the board it was made from.
    shown.shownScene = scene;
    shown.lines = std::move(lines);
    shown.given = answer;
    return shown;
}

// Tells the frames in order and gives what the last one said.
std::string saidAfter(const std::vector<const FakeShown*>& frames)
{
    // Each call starts with a fresh narration, so nothing carries over between cases. The earlier
    // frames are told only to give the last one something to differ from; what was said for them
    // is overwritten.
    Narration narration;
    std::string said;
    for (const FakeShown* frame : frames)
        said = narration.tell(*frame).said;
    return said;
}

struct SaidCase {
    const char* name;
    // Plain pointers: the frames they point to must live until the case has been told.
    std::vector<const FakeShown*> frames;
    std::string said;
};

TEST(Narration, SaysWhatChangedFromTheFrameBefore)
{
    const FakeShown title = withScene(kCell1, Scene::Title, {"Press Any Key..."});
    const FakeShown asking = withScene(kCell2Typed, Scene::ContinuePrompt, {"Want To Continue OR Renew C/R"});
    const FakeShown continued = withScene(kCell2Typed, Scene::Board, {}, screen::Answer::Continued);
    const FakeShown renewed = withScene(kCell2, Scene::Board, {}, screen::Answer::Renewed);
    // A word not in the frame before is said in full, and one that stays is said by position
    // alone. From kCell1 to kCell2 the across word is still 1, giving "Letter 2 of 4 across",
    // while the down word goes from 1 to 2 and is read out. A change within one cell says just the
    // new contents. After another scene the board is said in full, even when, as with title and
    // kCell1, the cell and clues are equal.
    const std::vector<SaidCase> cases = {
        {"the first board says the keys, the cell and both words", {&title, &kCell1},
         "Keys: Esc To Quit. Row 1, column 1: blank. 1 Across, Scent, 4 letters: blank blank blank blank, on "
         "letter 1. 1 Down, Mean, 6 letters: blank blank blank blank blank blank, on letter 1."},
        {"a move in the same across word enters a down word", {&kCell1, &kCell2},
         "Row 1, column 2: blank. Letter 2 of 4 across. 2 Down, Mr. Halliday, 3 letters: blank blank blank, on "
         "letter 1."},
        {"a letter typed is echoed", {&kCell2, &kCell2Typed}, "D."},
        {"a letter erased is said as blank", {&kCell2Typed, &kCell2}, "Blank."},
        {"a move onto a letter says it", {&kCell3, &kCell2Typed},
         "Row 1, column 2: D. Letter 2 of 4 across. 2 Down, Mr. Halliday, 3 letters: D blank blank, on letter 1."},
        {"a cell with no across word says so once", {&kCell1, &kCell14},
         "Row 2, column 1: blank. No across word. Letter 2 of 6 down."},
        {"an unchanged frame says nothing", {&kCell2, &kCell2}, ""},
        {"the answer Continue before the board", {&asking, &continued},
         "Continued. Keys: Esc To Quit. Row 1, column 2: D. 1 Across, Scent, 4 letters: blank D blank blank, on "
         "letter 2. 2 Down, Mr. Halliday, 3 letters: D blank blank, on letter 1."},
        {"the answer Renew", {&asking, &renewed},
         "Renewed. Keys: Esc To Quit. Row 1, column 2: blank. 1 Across, Scent, 4 letters: blank blank blank blank, "
         "on letter 2. 2 Down, Mr. Halliday, 3 letters: blank blank blank, on letter 1."},
    };
    for (const SaidCase& testCase : cases)
        EXPECT_EQ(saidAfter(testCase.frames), testCase.said) << testCase.name;
}

TEST(Narration, SaysEachNewScreenInFullFromItsOwnLines)
{
    // The two \xA7 bytes after the dollars are read as cents, so $30 followed by them becomes
    // $30.00. A line gets a full stop unless it already ends in one, as "Press Any Key..." does.
    const FakeShown title = withScene(kCell1, Scene::Title,
                                      {"PUZZLE #11 April 24, 1995", "Only $30\xA7\xA7 (Cdn Funds) Each",
                                       "Press Any Key..."});
    EXPECT_EQ(saidAfter({&title}), "PUZZLE #11 April 24, 1995. Only $30.00 (Cdn Funds) Each. Press Any Key...");

    const FakeShown saving = withScene(kCell1, Scene::SavePrompt, {"Want To Save? Y/N"});
    const FakeShown saved = withScene(kCell1, Scene::Closing, {"To Advertise Here", "Press Any Key To End...."},
                                      screen::Answer::Saved);
    // Differs from saved in the answer alone, so the opening words "Not saved." can come only from
    // there.
    const FakeShown notSaved = withScene(saved, Scene::Closing, saved.lines, screen::Answer::NotSaved);
    EXPECT_EQ(saidAfter({&kCell1, &saving}), "Want To Save? Y/N.");
    EXPECT_EQ(saidAfter({&saving, &saved}), "Saved. To Advertise Here. Press Any Key To End....");
    EXPECT_EQ(saidAfter({&saving, &notSaved}), "Not saved. To Advertise Here. Press Any Key To End....");

    // The closing "Press any key." is not among these lines; the narration adds it for the
    // credits.
    const FakeShown credits = withScene(kCell1, Scene::Credits, {"Verrand Osk", "Canada"});
    EXPECT_EQ(saidAfter({&saved, &credits}), "Verrand Osk. Canada. Press any key.");
}

TEST(Narration, SaysTheSolutionRowByRow)
{
    FakeShown solution = withScene(kCell1, Scene::Solution, {"Press Any Key...."});
    // A space is a black square, and the outer ones count too: the first row begins with two
    // blacks. Letters are read one by one, not as words.
    solution.rows = {"  ODOR BATH  ", " PROVE ACHED "};
    Narration narration;
    narration.tell(kCell1);
    const Told told = narration.tell(solution);
    EXPECT_EQ(told.said,
              "The solution, row by row: Row 1: black black O D O R black B A T H black black. Row 2: black P R O V "
              "E black A C H E D black. Press Any Key....");
    // The screen text has one entry for each row and line, without the opening "The solution, row
    // by row:" that is spoken.
    EXPECT_EQ(told.screenText,
              (std::vector<std::string>{"Row 1: black black O D O R black B A T H black black.",
                                        "Row 2: black P R O V E black A C H E D black.", "Press Any Key...."}));
}

TEST(Narration, TellsTheBoardsLabelClueLinesAndKeys)
{
    FakeShown shown = kCell14;
    // In the PC character set the bytes 1B, 18, 19 and 1A are the left, up, down and right arrows,
    // and they are read as those words in that order. The space at the start of the line is
    // dropped.
    shown.keys = {" Use ArrowKeys \x1B\x18\x19\x1A To Move Cursor", "\\ or / To See Solution"};
    shown.lines = {"This", "Advertising", "$120\xA7\xA7 (Cdn)"};
    Narration narration;
    const Told told = narration.tell(shown);
    EXPECT_EQ(told.label, "The board, row 2, column 1");
    EXPECT_EQ(told.across.line, "No across word here");
    EXPECT_EQ(told.across.letters, "");
    EXPECT_EQ(told.down.line, "1 Down: Mean");
    // This text gives no position, unlike the spoken form, which adds "on letter 2" and the like.
    EXPECT_EQ(told.down.letters, "6 letters: blank blank blank blank blank blank");
    EXPECT_EQ(told.keys, "Keys: Use ArrowKeys left up down right To Move Cursor. \\ or / To See Solution.");
    EXPECT_EQ(told.screenText, (std::vector<std::string>{"This.", "Advertising.", "$120.00 (Cdn)."}));

    const Told asking = narration.tell(withScene(shown, Scene::SavePrompt, {"Want To Save? Y/N"}));
    EXPECT_EQ(asking.label, "The board, asking: Want To Save? Y/N");
    EXPECT_EQ(asking.down.line, "1 Down: Mean");
    // The copy still holds the clue for Mean, so the empty clue line checked below follows from
    // the closing scene, not from missing data. The save prompt, by contrast, keeps the clue.
    FakeShown closingScreen = withScene(shown, Scene::Closing, {});
    // With no key lines the text must be empty, without a lone "Keys:" in front.
    closingScreen.keys = {};
    const Told closing = narration.tell(closingScreen);
    EXPECT_EQ(closing.down.line, "");
    EXPECT_EQ(closing.keys, "");
}

// Segments of one row make one line; rows apart or joined.
TEST(SegmentLines, JoinSegmentsOfARowAndDropBlankRows)
{
    using screen::TextSegment;
    // The first number is the row. A kSamePlace segment goes straight on from the one before, so
    // "C" and "ontinue" make one word, while the second segment of row 15 is set off by a space.
    // Row 14 is all spaces and gives no line, and the spaces around a line are trimmed.
    const TextSegment segments[] = {
        {12, 54, 0, "  Want To  "}, {13, 54, 0, "  C"},   {screen::kSamePlace, 0, 0, "ontinue "},
        {14, 54, 0, "           "}, {15, 54, 0, " Y/N"}, {15, 70, 0, "Now"},
    };
    EXPECT_EQ(screen::segmentLines(segments),
              (std::vector<std::string>{"Want To", "Continue", "Y/N Now"}));
    // Joined puts a single space between the rows, and the blank row leaves no double space
    // behind.
    EXPECT_EQ(screen::segmentLines(segments, screen::Rows::Joined),
              (std::vector<std::string>{"Want To Continue Y/N Now"}));
}

}  // namespace
}  // namespace xword::platform
