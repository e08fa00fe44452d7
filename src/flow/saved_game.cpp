// The saved game: the grid and the cursor's cell kept in "xword11.sav" from one
// run to the next, the prompt that offers it back and the prompt that saves it.
//
// The file is two CR LF lines: the grid record, one character per cell in
// cell order with character 255 for an empty cell, and the cursor's cell as a
// number line (" 37 " for cell 37). A save replaces the file whole or not at
// all: the lines go to a temporary file that only a successful close puts in
// its place, so a failed save leaves the previous one exactly as it was, and
// the player is told. A file that cannot be read as a save (missing, not a
// regular file, too big, unreadable, empty) is no saved game.

#include <initializer_list>
#include <string_view>

#include "flow/game.hpp"

namespace xword::flow {

namespace {

constexpr std::string_view kSaveFileName = "xword11.sav";
constexpr char kEmptyMarker = '\xFF';
constexpr int kPromptColumn = 54;
constexpr int kFirstPromptRow = 11;
// Seed of the fill that turns the advertising panel's interior green.
constexpr screen::Point kPanelSeed{392, 40};

// One run of text in one colour; kDefaultColour keeps the current text colour.
struct Segment {
    int colour;
    std::string_view text;
};
using PromptRow = std::initializer_list<Segment>;

constexpr int kAsIs = screen::kDefaultColour;
constexpr int kYellow = screen::kYellow;
constexpr int kRed = screen::kRed;

// Prints the rows of a prompt box at column 54, from row 11 down.
void printPromptBox(screen::Display& display, std::initializer_list<PromptRow> rows)
{
    int row = kFirstPromptRow;
    for (const PromptRow& segments : rows) {
        display.setTextPosition(row++, kPromptColumn);
        for (const Segment& segment : segments) {
            if (segment.colour != kAsIs)
                display.setColour(segment.colour);
            display.print(segment.text);
        }
    }
}

// Covers the advertising panel's interior, inside its red border, with green.
void fillPanelGreen(screen::Display& display)
{
    display.floodFill(kPanelSeed, screen::kGreen, screen::kRed);
}

// Waits for one of the two answers, in either case; every other key is ignored.
std::string waitForAnswer(screen::Keyboard& keyboard, std::string_view first, std::string_view second)
{
    for (;;) {
        std::string answer = screen::upperCase(keyboard.waitKey());
        if (answer == first || answer == second)
            return answer;
    }
}

// Puts the cursor, with clue tracking on, on the cell play resumes on: the
// saved cell, or cell 1 when the file named none (no line 2, or a number
// outside 1 to 125 in a damaged file).
void placeCursorOnSavedCell(Game& game)
{
    game.currentCell = puzzle::isCell(game.savedCell) ? game.savedCell : 1;
    game.clueTrackingFlag = 1;
    game.placeCursor();
}

}  // namespace

// Reads the saved game, draws its letters and, when it holds any, lets the
// player continue it or start afresh.
void Game::restoreSavedGame()
{
    // Missing, not a regular file, too big or unreadable: no saved game.
    if (!files.open(kSaveFileName, 1, screen::FileMode::Input)) {
        resumedFlag = 0;
        return;
    }
    std::string record;
    const bool haveRecord = files.readLine(1, record);
    files.readNumber(1, savedCell);
    files.close(1);
    // An empty file holds no grid record at all.
    if (!haveRecord) {
        resumedFlag = 0;
        return;
    }

    resumedFlag = 1;
    clueTrackingFlag = 0;
    for (int k = 1; k <= puzzle::kCellCount; ++k) {
        // A short record counts as content: its missing cells read as "".
        const auto index = static_cast<std::size_t>(k);
        std::string character = index <= record.size() ? record.substr(index - 1, 1) : "";
        if (character != std::string(1, kEmptyMarker))
            hadContentFlag = 1;
        else
            character.clear();
        currentCell = k;
        placeCursor();
        cellContents[index] = character;
        display.plotPoint({static_cast<double>(cursorX + 1), static_cast<double>(cursorY - 2)}, screen::kLightGrey);
        letterColour = screen::kBlue;
        letterToDraw = character;
        drawLetter();
    }

    if (hadContentFlag == 1) {
        resumedFlag = 1;
        placeCursorOnSavedCell(*this);
        drawCursor();
        continuePrompt();
        advertisingPanel();
        return;
    }
    // Saved from an empty grid: nothing to continue.
    resumedFlag = 0;
}

// Asks "Want To Continue OR Renew"; Renew empties and repaints every cell.
void Game::continuePrompt()
{
    fillPanelGreen(display);
    printPromptBox(display, {
        {{kAsIs, "           "}},
        {{kYellow, "  Want To  "}},
        {{kRed, "  C"}, {kYellow, "ontinue "}},
        {{kYellow, "     OR    "}},
        {{kRed, "    R"}, {kYellow, "enew  "}},
        {{kYellow, "           "}},
        {{kRed, "    C"}, {kYellow, "/"}, {kRed, "R    "}},
        {{kYellow, "           "}},
    });

    if (waitForAnswer(keyboard, "C", "R") == "R") {
        clueTrackingFlag = 0;
        for (int k = 1; k <= puzzle::kCellCount; ++k) {
            cellContents[static_cast<std::size_t>(k)] = "";
            currentCell = k;
            placeCursor();
            // From just above the cursor line, the whole cell up to its black
            // border: the letter and the underline go.
            const screen::Point inside{static_cast<double>(cursorX), static_cast<double>(cursorY - 2)};
            display.plotPoint(inside, screen::kLightGrey);
            display.floodFill(inside, screen::kLightGrey, screen::kBlack);
        }
        placeCursorOnSavedCell(*this);
        eraseCursor();
        resumedFlag = 0;
        return;
    }

    placeCursorOnSavedCell(*this);
    drawCursor();
    resumedFlag = 1;
}

// Asks "Want To Save?"; on Y replaces the saved-game file with the grid and
// the cursor's cell, then goes on to the closing screens.
void Game::savePrompt()
{
    fillPanelGreen(display);
    printPromptBox(display, {
        {{kAsIs, "         "}},
        {{kYellow, " Want To "}},
        {{kYellow, "  Save?  "}},
        {{kYellow, "         "}},
        {{kYellow, "   Y/N   "}},
        {{kYellow, "         "}},
    });

    if (waitForAnswer(keyboard, "Y", "N") == "Y") {
        std::string record;
        for (int k = 1; k <= puzzle::kCellCount; ++k) {
            const std::string& contents = cellContents[static_cast<std::size_t>(k)];
            record += contents.empty() ? std::string(1, kEmptyMarker) : contents;
        }
        // Only a close that succeeds puts the new file in place; after any
        // failed step the previous save is still there, untouched.
        bool saved = files.open(kSaveFileName, 1, screen::FileMode::Output);
        if (saved) {
            saved = files.writeLine(1, record) && files.writeNumberLine(1, currentCell);
            saved = files.close(1) && saved;
        }
        if (!saved) {
            // Over the question, a little wider: the old save is still there.
            printPromptBox(display, {
                {{kYellow, "               "}},
                {{kYellow, "  Save Failed  "}},
                {{kYellow, "               "}},
                {{kYellow, "               "}},
                {{kYellow, " Press Any Key "}},
                {{kYellow, "               "}},
            });
            keyboard.waitKey();
        }
    }
    closingScreens();
}

}  // namespace xword::flow
