// The saved game, played through the headless runner: what the prompts show,
// what the file holds, and where play starts at the next run.
//
// Every script begins with Space: it leaves the title screen, and where no
// title screen comes first it is harmless (it repaints the empty cell 1, or
// is ignored by the continue prompt).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "puzzle/geometry.hpp"
#include "puzzle/grid.hpp"
#include "screen/palette.hpp"
#include "support/picture.hpp"
#include "support/process.hpp"
#include "support/save_files.hpp"

namespace xword {
namespace {

namespace fs = std::filesystem;
using screen::kBlack;
using screen::kBlue;
using screen::kRed;
using screen::kYellow;
using testing::Picture;
using testing::saveFileBytes;

using testing::boardRow;

struct CellArea {
    int x1, y1, x2, y2;
};

// Where a cell's letter is drawn: from its left edge to its right edge, from
// its top to just above the cursor line.
CellArea letterArea(int cell)
{
    const puzzle::Square square = puzzle::squareOf(cell);
    const int x = puzzle::cursorXOfColumn(square.column);
    const int y = puzzle::cursorYOfRow(square.row);
    return {x - 8, boardRow(y - 18), x + 12, boardRow(y) - 1};
}

int bluePixelsIn(const Picture& screen, int cell)
{
    const CellArea area = letterArea(cell);
    return screen.count(kBlue, area.x1, area.y1, area.x2, area.y2);
}

// The cells whose letter area shows any blue.
std::vector<int> cellsWithLetters(const Picture& screen)
{
    std::vector<int> cells;
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell)
        if (bluePixelsIn(screen, cell) > 0)
            cells.push_back(cell);
    return cells;
}

// The cells whose two cursor lines are fully red.
std::vector<int> cellsWithCursor(const Picture& screen)
{
    std::vector<int> cells;
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell) {
        const puzzle::Square square = puzzle::squareOf(cell);
        const int x = puzzle::cursorXOfColumn(square.column);
        const int y = puzzle::cursorYOfRow(square.row);
        if (screen.count(kRed, x, boardRow(y), x + 12, boardRow(y)) == 13 &&
            screen.count(kRed, x, boardRow(y + 1), x + 12, boardRow(y + 1)) == 13)
            cells.push_back(cell);
    }
    return cells;
}

// One row of a prompt box: its text and the colour of each character.
struct PromptRow {
    int row;
    std::string text;
    std::string colours;  // 'y' yellow, 'r' red, for each character
};

const PromptRow kContinuePrompt[] = {
    {11, "           ", "yyyyyyyyyyy"}, {12, "  Want To  ", "yyyyyyyyyyy"}, {13, "  Continue ", "rrryyyyyyyy"},
    {14, "     OR    ", "yyyyyyyyyyy"}, {15, "    Renew  ", "rrrrryyyyyy"}, {16, "           ", "yyyyyyyyyyy"},
    {17, "    C/R    ", "rrrrryrrrrr"}, {18, "           ", "yyyyyyyyyyy"},
};

// The first row is blank: it shows in whatever colour the game left.
const PromptRow kSavePrompt[] = {
    {11, "         ", "yyyyyyyyy"}, {12, " Want To ", "yyyyyyyyy"}, {13, "  Save?  ", "yyyyyyyyy"},
    {14, "         ", "yyyyyyyyy"}, {15, "   Y/N   ", "yyyyyyyyy"}, {16, "         ", "yyyyyyyyy"},
};

// What textAt reads in `ink`: a blank shows in every colour, any other
// character only in its own.
std::string shownIn(const PromptRow& row, int ink)
{
    const char mine = ink == kRed ? 'r' : 'y';
    std::string text;
    for (std::size_t i = 0; i < row.text.size(); ++i)
        text += row.text[i] == ' ' || row.colours[i] == mine ? row.text[i] : '?';
    return text;
}

// A run of the headless runner in its own save directory.
class SavedGame : public ::testing::Test {
protected:
    struct Run {
        int exitCode = -1;
        std::string standardError;
        fs::path out;

        // The screen just before key n (from 1) was read.
        Picture beforeKey(int n) const
        {
            char name[16];
            std::snprintf(name, sizeof name, "%04d.png", n);
            const std::optional<Picture> picture = Picture::load(out / name);
            if (!picture)
                throw std::runtime_error(std::string("no snapshot ") + name);
            return *picture;
        }
    };

    Run play(const std::string& keys)
    {
        const fs::path out = snapshots.path() / std::to_string(++runs);
        const testing::ProcessResult result = testing::runProcess(
            XWORD_HEADLESS_BINARY, {"--dir", saves.path().string(), "--out", out.string(), "--keys", keys});
        return {result.exitCode, result.standardError, out};
    }

    fs::path saveFile() const { return saves.path() / testing::kSaveFile; }
    std::string saved() const { return testing::readBytes(saveFile()); }
    void writeSave(const std::string& bytes) const { testing::writeBytes(saveFile(), bytes); }
    std::vector<std::string> entries() const { return testing::entriesOf(saves.path()); }

    testing::TemporaryDirectory saves;
    testing::TemporaryDirectory snapshots;
    int runs = 0;
};

// The worked example: A in cell 1, Z in cell 125, the cursor on cell 37.
const std::string kWorkedExample = saveFileBytes({{1, 'A'}, {125, 'Z'}}, 37);
// The keys that type it: A into cell 1, Up to cell 118, Left round to cell 125.
const std::string kTypeWorkedExample =
    "SPACE A UP LEFT Z " + testing::joined(testing::arrowsFromTo(125, 37));

TEST_F(SavedGame, FirstRunStartsAfreshWithoutAPrompt)
{
    const Run run = play("SPACE B ESC N");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // B went straight into cell 1: no prompt took it.
    const Picture board = run.beforeKey(3);
    EXPECT_NE(board.textAt(12, 54, 11, kYellow), "  Want To  ");
    EXPECT_EQ(cellsWithLetters(board), std::vector<int>{1});
    EXPECT_EQ(cellsWithCursor(board), std::vector<int>{1});
    EXPECT_TRUE(entries().empty());
}

TEST_F(SavedGame, SavePromptAsksAndYWritesTheWorkedExampleByteForByte)
{
    const Run run = play(kTypeWorkedExample + " ESC Y");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(kWorkedExample.size(), 133u);
    EXPECT_EQ(saved(), kWorkedExample);
    EXPECT_EQ(entries(), std::vector<std::string>{testing::kSaveFile});

    // The prompt, yellow on black at column 54, as Y was read.
    const int keysBeforeY = static_cast<int>(testing::arrowsFromTo(125, 37).size()) + 6;
    const Picture prompt = run.beforeKey(keysBeforeY + 1);
    for (const PromptRow& row : kSavePrompt)
        EXPECT_EQ(prompt.textAt(row.row, 54, 9, kYellow), row.text) << "row " << row.row;
}

TEST_F(SavedGame, ContinuePromptThenCResumesOnTheSavedCell)
{
    writeSave(kWorkedExample);
    const Run run = play("SPACE C ESC N");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    // The saved letters are drawn and the cursor waits on cell 37 under the prompt.
    const Picture prompt = run.beforeKey(2);
    EXPECT_EQ(cellsWithLetters(prompt), (std::vector<int>{1, 125}));
    EXPECT_EQ(cellsWithCursor(prompt), std::vector<int>{37});
    for (const PromptRow& row : kContinuePrompt) {
        EXPECT_EQ(prompt.textAt(row.row, 54, 11, kYellow), shownIn(row, kYellow)) << "row " << row.row;
        EXPECT_EQ(prompt.textAt(row.row, 54, 11, kRed), shownIn(row, kRed)) << "row " << row.row;
    }

    const Picture play = run.beforeKey(3);
    EXPECT_EQ(cellsWithLetters(play), (std::vector<int>{1, 125}));
    EXPECT_EQ(cellsWithCursor(play), std::vector<int>{37});
    EXPECT_EQ(saved(), kWorkedExample);
}

// A click on a square at the prompt is no answer, and is not kept for play:
// the prompt stays as it was and C resumes on the saved cell.
TEST_F(SavedGame, AClickAtTheContinuePromptIsNoAnswerAndMovesNothing)
{
    writeSave(kWorkedExample);
    const Run run = play("SPACE CLICK:167,209 C ESC N");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(run.beforeKey(3) == run.beforeKey(2));
    EXPECT_EQ(cellsWithCursor(run.beforeKey(4)), std::vector<int>{37});
    EXPECT_EQ(saved(), kWorkedExample);
}

TEST_F(SavedGame, ContinuedGameLooksAsIfThePlayerHadTypedIt)
{
    const Run typed = play(kTypeWorkedExample + " ESC N");
    writeSave(kWorkedExample);
    const Run resumed = play("SPACE C ESC N");
    ASSERT_EQ(typed.exitCode, 0) << typed.standardError;
    ASSERT_EQ(resumed.exitCode, 0) << resumed.standardError;
    // Grid, cursor, clue boxes and the panel beside them, as play goes on.
    const int typedKeys = static_cast<int>(testing::arrowsFromTo(125, 37).size()) + 5;
    EXPECT_TRUE(resumed.beforeKey(3) == typed.beforeKey(typedKeys + 1));
}

// The advertising panel's interior, inside its double red border, in screen pixels.
constexpr CellArea kPanelInterior{354, 74, 628, 345};

// The pixels of the panel's interior outside the text box (columns and rows
// from 1, corners included) that are not green.
int notGreenAroundBox(const Picture& screen, int lastColumn, int lastRow)
{
    int count = 0;
    for (int y = kPanelInterior.y1; y <= kPanelInterior.y2; ++y) {
        for (int x = kPanelInterior.x1; x <= kPanelInterior.x2; ++x) {
            const bool inBox = x >= 53 * 8 && x < lastColumn * 8 && y >= 10 * 16 && y < lastRow * 16;
            count += !inBox && screen.pixel(x, y) != screen::kGreen;
        }
    }
    return count;
}

// True when the two screens differ only inside the panel's interior.
bool sameOutsidePanel(const Picture& a, const Picture& b)
{
    for (int y = 0; y < a.heightPx; ++y)
        for (int x = 0; x < a.widthPx; ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !(x >= kPanelInterior.x1 && x <= kPanelInterior.x2 &&
                                                    y >= kPanelInterior.y1 && y <= kPanelInterior.y2))
                return false;
    return true;
}

TEST_F(SavedGame, ThePromptsTurnThePanelGreenAndTouchNothingElse)
{
    const Run typed = play(kTypeWorkedExample + " ESC Y");
    const int typedKeys = static_cast<int>(testing::arrowsFromTo(125, 37).size()) + 5;
    writeSave(kWorkedExample);
    const Run resumed = play("SPACE C ESC N");
    ASSERT_EQ(typed.exitCode, 0) << typed.standardError;
    ASSERT_EQ(resumed.exitCode, 0) << resumed.standardError;

    const Picture play = typed.beforeKey(typedKeys + 1);
    const Picture savePrompt = typed.beforeKey(typedKeys + 2);
    const Picture continuePrompt = resumed.beforeKey(2);
    EXPECT_EQ(notGreenAroundBox(savePrompt, 62, 16), 0);
    EXPECT_EQ(notGreenAroundBox(continuePrompt, 64, 18), 0);
    EXPECT_TRUE(sameOutsidePanel(savePrompt, play));
    EXPECT_TRUE(sameOutsidePanel(continuePrompt, play));
}

TEST_F(SavedGame, RenewEmptiesTheGridAndLeavesTheFile)
{
    const Run fresh = play("SPACE ESC N");
    writeSave(kWorkedExample);
    const Run renewed = play("SPACE R ESC N");
    ASSERT_EQ(renewed.exitCode, 0) << renewed.standardError;
    const Picture play = renewed.beforeKey(3);
    EXPECT_TRUE(cellsWithLetters(play).empty());
    EXPECT_EQ(cellsWithCursor(play), std::vector<int>{1});
    // Every cell repainted: the board is the one of a fresh start.
    EXPECT_TRUE(play == fresh.beforeKey(2));
    EXPECT_EQ(saved(), kWorkedExample);
}

TEST_F(SavedGame, AnEmptyGridIsSavedAndOffersNothingNextTime)
{
    ASSERT_EQ(play("SPACE ESC Y").exitCode, 0);
    EXPECT_EQ(saved(), saveFileBytes({}, 1));

    const Run next = play("SPACE B ESC N");
    ASSERT_EQ(next.exitCode, 0) << next.standardError;
    EXPECT_EQ(cellsWithLetters(next.beforeKey(3)), std::vector<int>{1});
    EXPECT_EQ(saved(), saveFileBytes({}, 1));
}

TEST_F(SavedGame, AnswersInLowerCase)
{
    // Caps Lock is on for play; pressing it lets the letters arrive in lower case.
    writeSave(kWorkedExample);
    ASSERT_EQ(play("SPACE CAPSLOCK c DOWN ESC y").exitCode, 0);
    const int below37 = puzzle::moveTarget(37, puzzle::Heading::Down);
    EXPECT_EQ(saved(), saveFileBytes({{1, 'A'}, {125, 'Z'}}, below37));

    ASSERT_EQ(play("SPACE CAPSLOCK r ESC n").exitCode, 0);
    EXPECT_EQ(saved(), saveFileBytes({{1, 'A'}, {125, 'Z'}}, below37));
    const Run renewed = play("SPACE CAPSLOCK r ESC y");
    ASSERT_EQ(renewed.exitCode, 0);
    EXPECT_EQ(saved(), saveFileBytes({}, 1));
}

TEST_F(SavedGame, OtherKeysAndEveryExtendedKeyAreIgnoredByBothPrompts)
{
    // F9 and Insert carry the scan codes of "C" and "R" (67, 82); the waiting
    // key read gives them, like every extended key, as character 0 alone.
    const std::string ignored = "UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1 F9 F12 KP0 KP8 ESC SPACE ENTER x 7 SLASH";
    writeSave(kWorkedExample);
    const Run run = play("SPACE " + ignored + " C ESC " + ignored + " Y");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // Continued on cell 37, no arrow moved the cursor, and the save went through.
    EXPECT_EQ(saved(), kWorkedExample);
}

TEST_F(SavedGame, KeysTypedAheadAreReadByThePromptInOrder)
{
    ASSERT_EQ(play("SPACE A ESC q N Y").exitCode, 0);
    EXPECT_FALSE(fs::exists(saveFile()));
    ASSERT_EQ(play("SPACE A ESC q Y N").exitCode, 0);
    EXPECT_EQ(saved(), saveFileBytes({{1, 'A'}}, 1));
}

// Files that are no saved game: no prompt, play starts on cell 1 and the
// file is left as it was. (An unreadable file is the in-process fault tests'
// case: these tests may run as root, which reads it anyway.)
TEST_F(SavedGame, WhatCannotBeReadIsNoSavedGame)
{
    const std::string tooBig = kWorkedExample + std::string(70000, 'A');
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
        std::string bytes;  // of a regular file
    };
    const Case cases[] = {
        {"empty file", [](const fs::path& p) { testing::writeBytes(p, ""); }, fs::file_type::regular, ""},
        {"too big", [&](const fs::path& p) { testing::writeBytes(p, tooBig); }, fs::file_type::regular, tooBig},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory, ""},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(saveFile());
        const Run run = play("SPACE B ESC N");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const Picture board = run.beforeKey(3);
        EXPECT_EQ(cellsWithLetters(board), std::vector<int>{1});
        EXPECT_EQ(cellsWithCursor(board), std::vector<int>{1});
        EXPECT_EQ(fs::symlink_status(saveFile()).type(), c.type);
        if (c.type == fs::file_type::regular) {
            EXPECT_EQ(saved(), c.bytes);
        }
        fs::remove_all(saveFile());
    }
}

// Odd records the game reads as they are, and saved cells that name no cell.
TEST_F(SavedGame, OddRecords)
{
    const std::string aInCell1 = testing::gridRecord({{1, 'A'}});
    struct Case {
        const char* name;
        std::string file;
        std::vector<int> letters;  // cells drawn with a letter
        int startCell;             // after "C"
    };
    const Case cases[] = {
        {"short record of empty markers", std::string(10, '\xFF') + "\r\n 5 \r\n", {}, 5},
        {"record without line ends", aInCell1, {1}, 1},
        {"no line 2", aInCell1 + "\r\n", {1}, 1},
        {"cell 0", aInCell1 + "\r\n 0 \r\n", {1}, 1},
        {"cell 126", aInCell1 + "\r\n 126 \r\n", {1}, 1},
        {"negative cell", aInCell1 + "\r\n-7 \r\n", {1}, 1},
        {"cell past 16 bits", aInCell1 + "\r\n 99999 \r\n", {1}, 1},
        {"cell not a number", aInCell1 + "\r\nabc\r\n", {1}, 1},
        {"characters past the 125th", aInCell1 + "QQQQ\r\n 9 \r\n", {1}, 9},
        {"foreign characters", testing::gridRecord({{2, 'a'}, {3, '#'}, {4, 'B'}}) + "\r\n 3 \r\n", {4}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave(c.file);
        const Run run = play("SPACE C ESC N");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(run.beforeKey(2).textAt(12, 54, 11, kYellow), "  Want To  ");
        const Picture board = run.beforeKey(3);
        EXPECT_EQ(cellsWithLetters(board), c.letters);
        EXPECT_EQ(cellsWithCursor(board), std::vector<int>{c.startCell});
        EXPECT_EQ(saved(), c.file);
    }
}

TEST_F(SavedGame, ForeignCharactersAreKeptAndTypedOver)
{
    writeSave(testing::gridRecord({{1, '#'}, {2, 'a'}}) + "\r\n 1 \r\n");
    ASSERT_EQ(play("SPACE C RIGHT Q ESC Y").exitCode, 0);
    // The '#' stays in cell 1; cell 2's foreign 'a' is replaced by Q.
    EXPECT_EQ(saved(), saveFileBytes({{1, '#'}, {2, 'Q'}}, 2));
}

}  // namespace
}  // namespace xword
