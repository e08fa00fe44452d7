// What the game tells its host that a frame shows: the screen, the cell
// under the cursor, the clue boxes and the letters of their words. The
// boxes' numbers and texts are checked against the picture's own character
// cells, the scenes and letters against what a player sees at each key.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/moves.hpp"
#include "support/faulty_file_system.hpp"
#include "support/observed_game.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace xword {
namespace {

using screen::Scene;

struct ToldClue {
    int clueNumber = 0;
    std::string text;
    std::string letters;
    int currentSquare = -1;
};

struct Told {
    Scene scene = Scene::Title;
    int cell = 0;
    int row = 0;
    int column = 0;
    ToldClue across;
    ToldClue down;
    std::vector<std::string> lines;
    std::vector<std::string> solutionRows;
    std::vector<std::string> keyHelp;
    screen::Answer answer = screen::Answer::None;
};

ToldClue copyOf(const screen::ShownClue& clue)
{
    return {clue.clueNumber, std::string(clue.text), std::string(clue.filled()), clue.currentSquare};
}

// A run that keeps what the host was told with the frame on display each
// time the game took a key, and with the last frame of all.
class ToldRun {
public:
    explicit ToldRun(std::string_view script)
        : observed(script)
    {
        observed.host.onPresent = [this](const screen::Frame& frame) {
            ASSERT_NE(frame.shown, nullptr);
            const screen::ShownGame& shown = *frame.shown;
            const screen::ShownCell cell = shown.currentCell();
            last = Told{shown.scene(),        cell.cell,           cell.row,
                        cell.column,          copyOf(shown.acrossClue()), copyOf(shown.downClue()),
                        shown.shownLines(),   shown.solutionRows(), shown.keyHelpLines(),
                        shown.answer()};
        };
        auto screens = std::move(observed.host.onKeyTaken);
        observed.host.onKeyTaken = [this, screens](std::size_t index) {
            screens(index);
            beforeKey.push_back(last.value_or(Told{}));
        };
    }

    int run() { return observed.run(); }

    // The scene on display as each key was taken.
    std::vector<Scene> scenesBeforeKeys() const
    {
        std::vector<Scene> scenes;
        for (const Told& told : beforeKey)
            scenes.push_back(told.scene);
        return scenes;
    }

    testing::ObservedGame observed;
    std::optional<Told> last;
    std::vector<Told> beforeKey;
};

// A clue line as the box prints it: the number right-aligned in two
// columns, the text in a field of 32.
std::string boxNumber(const ToldClue& clue)
{
    if (clue.clueNumber == 0)
        return "  ";
    return clue.clueNumber < 10 ? " " + std::to_string(clue.clueNumber) : std::to_string(clue.clueNumber);
}

std::string boxText(const ToldClue& clue)
{
    return clue.text + std::string(32 - clue.text.size(), ' ');
}

TEST(ShownGame, TheClueBoxesAreTheOnesOnTheScreenAtEveryCell)
{
    // Every cell in turn, from cell 1 to cell 125, by the arrow keys.
    std::string script = "ENTER";
    for (int cell = 1; cell < puzzle::kCellCount; ++cell)
        script += " " + testing::joined(testing::arrowsFromTo(cell, cell + 1));
    ToldRun run(script + " ESC N ENTER");
    ASSERT_EQ(run.run(), 0);

    std::vector<bool> visited(puzzle::kCellCount + 1, false);
    int emptyAcrossBoxes = 0;
    int emptyDownBoxes = 0;
    // The screens before the keys from the first arrow to Esc are the board's.
    const std::size_t boardScreens = run.beforeKey.size() - 3;
    for (std::size_t key = 2; key <= boardScreens + 1; ++key) {
        const Told& told = run.beforeKey[key - 1];
        const testing::Picture& screen = run.observed.screenBeforeKey(key);
        SCOPED_TRACE("cell " + std::to_string(told.cell));
        ASSERT_EQ(told.scene, Scene::Board);
        EXPECT_EQ(boxNumber(told.across), screen.textAt(24, 4, 2, screen::kYellow));
        EXPECT_EQ(boxText(told.across), screen.textAt(24, 8, 32, screen::kYellow));
        EXPECT_EQ(boxNumber(told.down), screen.textAt(28, 4, 2, screen::kWhite));
        EXPECT_EQ(boxText(told.down), screen.textAt(28, 8, 32, screen::kWhite));
        const puzzle::Square square = puzzle::squareOf(told.cell);
        EXPECT_EQ(told.row, square.row + 1);
        EXPECT_EQ(told.column, square.column + 1);
        visited[static_cast<std::size_t>(told.cell)] = true;
        emptyAcrossBoxes += told.across.clueNumber == 0 ? 1 : 0;
        emptyDownBoxes += told.down.clueNumber == 0 ? 1 : 0;
    }
    EXPECT_EQ(std::count(visited.begin() + 1, visited.end(), true), puzzle::kCellCount);
    // Cells 45 and 81 have no across word, cells 61 and 65 no down word.
    EXPECT_EQ(emptyAcrossBoxes, 2);
    EXPECT_EQ(emptyDownBoxes, 2);
}

// Each screen's own texts, line by line, as a reader of the screen would
// copy them off the picture; the answers to the prompts.
TEST(ShownGame, TheScreensTextsAreToldLineByLine)
{
    ToldRun run("ENTER BACKSLASH x ESC Y ENTER ENTER");
    ASSERT_EQ(run.run(), 0);
    ASSERT_EQ(run.beforeKey.size(), 6U);
    const Told& title = run.beforeKey[0];
    EXPECT_EQ(title.lines, (std::vector<std::string>{
                               "PUZZLE #11 April 24, 1995",
                               "QUORBELLA Crossword",
                               "Copyright (C) 1995 by Verrand Osk",
                               "This Freeware Puzzle May Not Be Reproduced In A Newspaper Or Magazine",
                               "These Two Spaces Are For Rent",
                               "Only $30\xA7\xA7 (Cdn Funds) Each Or Both for $50\xA7\xA7",
                               "Fax (416) 555-0147",
                               "E-Mail Node 1:234/567",
                               "Press Any Key...",
                           }));
    EXPECT_TRUE(title.keyHelp.empty());

    const Told& board = run.beforeKey[1];
    EXPECT_EQ(board.lines, (std::vector<std::string>{"This Advertising Spot Is For Rent Only $120\xA7\xA7 (Cdn)",
                                                     "Fax (416) 555-0147", "E-Mail Node 1:234/567"}));
    EXPECT_EQ(board.keyHelp, (std::vector<std::string>{"Use ArrowKeys \x1B\x18\x19\x1A To Move Cursor",
                                                       "Type/Over-type Any Character", "Spacebar To Erase Character",
                                                       "\\ or / To See Solution", "Esc To Quit"}));
    EXPECT_TRUE(board.solutionRows.empty());

    const Told& solution = run.beforeKey[2];
    EXPECT_EQ(solution.scene, Scene::Solution);
    EXPECT_EQ(solution.lines, (std::vector<std::string>{"Press Any Key...."}));
    ASSERT_EQ(solution.solutionRows.size(), 13U);
    EXPECT_EQ(solution.solutionRows[0], "  ODOR BATH  ");
    EXPECT_EQ(solution.solutionRows[6], "   TRIUMPH   ");
    EXPECT_EQ(solution.solutionRows[12], "  WELT HEAL  ");

    EXPECT_EQ(run.beforeKey[4].lines, (std::vector<std::string>{"Want To Save? Y/N"}));
    const Told& closing = run.beforeKey[5];
    EXPECT_EQ(closing.answer, screen::Answer::Saved);
    EXPECT_EQ(closing.lines, (std::vector<std::string>{
                                 "To Advertise Here", "Contact Verrand Osk, Fax (416) 555-0147",
                                 "E-Mail Node 1:234/567", "YOUR AD IN ANY OF THESE SPOTS ONLY $30\xA7\xA7",
                                 "Press Any Key To End...."}));
    ASSERT_TRUE(run.last);
    EXPECT_EQ(run.last->scene, Scene::Credits);
    EXPECT_EQ(run.last->lines.front(), "The QUORBELLA Crossword Published Every Monday by Verrand Osk");
    EXPECT_EQ(run.last->lines.back(), "Download PLOVE3.ZIP");
    EXPECT_EQ(run.last->lines.size(), 10U);
}

TEST(ShownGame, TheWordsCarryTheLettersTypedAndTheSquareUnderTheCursor)
{
    // Row 0 starts with the four cells of ODOR; cell 2's down word has three.
    ToldRun run("ENTER o RIGHT d DOWN q SPACE UP ESC N ENTER");
    ASSERT_EQ(run.run(), 0);
    struct Expected {
        std::size_t beforeKey;
        int cell;
        const char* acrossLetters;
        int acrossSquare;
        const char* downLetters;
        int downSquare;
    };
    const Expected cases[] = {
        {2, 1, "    ", 0, "      ", 0},   // the board's start, on cell 1
        {3, 1, "O   ", 0, "O     ", 0},   // O typed
        {4, 2, "O   ", 1, "   ", 0},      // RIGHT: cell 2, 1 Across and 2 Down
        {5, 2, "OD  ", 1, "D  ", 0},      // D typed
        {6, 0, nullptr, -1, "D  ", 1},    // DOWN: the second square of 2 Down
        {7, 0, nullptr, -1, "DQ ", 1},    // Q typed
        {8, 0, nullptr, -1, "D  ", 1},    // Space erased it
        {9, 2, "OD  ", 1, "D  ", 0},      // UP: back on cell 2
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE("before key " + std::to_string(c.beforeKey));
        const Told& told = run.beforeKey.at(c.beforeKey - 1);
        EXPECT_EQ(told.scene, Scene::Board);
        if (c.cell != 0) {
            EXPECT_EQ(told.cell, c.cell);
        }
        if (c.acrossLetters) {
            EXPECT_EQ(told.across.letters, c.acrossLetters);
            EXPECT_EQ(told.across.currentSquare, c.acrossSquare);
        }
        EXPECT_EQ(told.down.letters, c.downLetters);
        EXPECT_EQ(told.down.currentSquare, c.downSquare);
    }
    // The sample clues stay with their words.
    EXPECT_EQ(run.beforeKey.at(1).across.text, "Scent");
    EXPECT_EQ(run.beforeKey.at(1).down.text, "Mean");
    EXPECT_EQ(run.beforeKey.at(3).down.text, "Mr. Halliday");
}

class ShownScenes : public ::testing::Test {
protected:
    testing::TemporaryDirectory directory;
    testing::InDirectory inside{directory.path()};
};

TEST_F(ShownScenes, EachScreenIsNamed)
{
    testing::writeBytes(testing::kSaveFile, testing::saveFileBytes({{1, 'O'}}, 1));
    struct Case {
        const char* name;
        const char* script;
        std::vector<Scene> beforeEachKey;
        Scene last;
    };
    const Case cases[] = {
        {"a run", "ENTER C SLASH x ESC Y ENTER",
         {Scene::Title, Scene::ContinuePrompt, Scene::Board, Scene::Solution, Scene::Board, Scene::SavePrompt,
          Scene::Closing},
         Scene::Credits},
        {"renewed", "ENTER R ESC N ENTER",
         {Scene::Title, Scene::ContinuePrompt, Scene::Board, Scene::SavePrompt, Scene::Closing}, Scene::Credits},
        {"Esc on the title", "ESC ENTER", {Scene::Title, Scene::Closing}, Scene::Credits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToldRun run(c.script);
        ASSERT_EQ(run.run(), 0);
        EXPECT_EQ(run.scenesBeforeKeys(), c.beforeEachKey);
        ASSERT_TRUE(run.last);
        EXPECT_EQ(run.last->scene, c.last);
    }
}

TEST_F(ShownScenes, AFailedSaveIsNamed)
{
    testing::FaultyFileSystem faulty(testing::FileStep::Create, EACCES);
    ToldRun run("ENTER ESC Y ENTER ESC N ENTER");
    run.observed.pc.files.setFileSystem(faulty);
    ASSERT_EQ(run.run(), 0);
    // After the notice and a key, the board again.
    EXPECT_EQ(run.scenesBeforeKeys(), (std::vector<Scene>{Scene::Title, Scene::Board, Scene::SavePrompt, Scene::SaveFailed,
                                          Scene::Board, Scene::SavePrompt, Scene::Closing}));
}

}  // namespace
}  // namespace xword
