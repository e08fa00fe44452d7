// The saved game: the grid and the cursor's cell kept in "xword11.sav" from one
// run to the next, the prompt that offers it back and the prompt that saves it.
//
// The file's two records are read and written in save_record.hpp. A save
// replaces the file whole or not at all: the bytes go to a temporary file
// that only a successful close puts in its place, so a failed save leaves the
// previous one exactly as it was; the player is told and plays on, the
// letters still on the board. A file that cannot be read as a save (missing,
// not a regular file, too big, unreadable, empty) is no saved game.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "board/solution_panel.hpp"
#include "flow/game.hpp"
#include "flow/save_record.hpp"
#include "puzzle/geometry.hpp"
#include "screen/text_segments.hpp"

namespace xword::flow {

namespace {

using screen::kSamePlace;
using screen::TextSegment;

constexpr int kColumn = 54;
constexpr int kAsIs = screen::kDefaultColour;
constexpr int kYellow = screen::kYellow;
constexpr int kRed = screen::kRed;

// The prompt boxes, from row 11 down at column 54, over the green panel.
constexpr std::array<TextSegment, 12> kContinuePrompt = {{
    {11, kColumn, kAsIs, "           "},
    {12, kColumn, kYellow, "  Want To  "},
    {13, kColumn, kRed, "  C"},
    {kSamePlace, 0, kYellow, "ontinue "},
    {14, kColumn, kYellow, "     OR    "},
    {15, kColumn, kRed, "    R"},
    {kSamePlace, 0, kYellow, "enew  "},
    {16, kColumn, kYellow, "           "},
    {17, kColumn, kRed, "    C"},
    {kSamePlace, 0, kYellow, "/"},
    {kSamePlace, 0, kRed, "R    "},
    {18, kColumn, kYellow, "           "},
}};

constexpr std::array<TextSegment, 6> kSavePrompt = {{
    {11, kColumn, kAsIs, "         "},
    {12, kColumn, kYellow, " Want To "},
    {13, kColumn, kYellow, "  Save?  "},
    {14, kColumn, kYellow, "         "},
    {15, kColumn, kYellow, "   Y/N   "},
    {16, kColumn, kYellow, "         "},
}};

// Over the question, a little wider: the old save is still there.
constexpr std::array<TextSegment, 6> kSaveFailedNotice = {{
    {11, kColumn, kYellow, "               "},
    {12, kColumn, kYellow, "  Save Failed  "},
    {13, kColumn, kYellow, "               "},
    {14, kColumn, kYellow, "               "},
    {15, kColumn, kYellow, " Press Any Key "},
    {16, kColumn, kYellow, "               "},
}};

// Covers the panel's interior, inside its red border, with green.
void coverPanel(screen::Display& display)
{
    display.floodFill(board::kPanelCoverSeed.logical(), screen::kGreen, screen::kRed);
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

}  // namespace

bool Game::restoreSavedGame()
{
    screen::FileChannel& files = pc_.files;
    // Missing, not a regular file, too big or unreadable: no saved game.
    if (!files.open(kSaveFileName, 1, screen::FileMode::Input))
        return false;
    std::string bytes;
    files.readRest(1, bytes);
    files.close(1);
    const std::optional<SaveRecord> saved = readSaveRecord(bytes);
    if (!saved)
        return false;

    cursor_.setClueTracking(false);
    for (int k = 1; k <= puzzle::kCellCount; ++k) {
        const std::string& character = saved->grid.contents(k);
        cursor_.setCurrentCell(k);
        placeCursor();
        grid_.setContents(k, character);
        drawPlayerLetter(character);
    }

    // Saved from an empty grid: nothing to continue.
    if (!saved->hasContent)
        return false;
    placeCursorOnSavedCell(saved->cell);
    letters_.drawCursor(cursor_.anchor());
    const bool resumed = continuePrompt(saved->cell);
    scene_ = screen::Scene::Board;
    advertising_.advertisingPanel();
    return resumed;
}

std::vector<std::string> Game::promptLines(screen::Scene scene)
{
    using enum screen::Scene;
    switch (scene) {
    case ContinuePrompt: return screen::segmentLines(kContinuePrompt, screen::Rows::Joined);
    case SavePrompt: return screen::segmentLines(kSavePrompt, screen::Rows::Joined);
    case SaveFailed: return screen::segmentLines(kSaveFailedNotice, screen::Rows::Joined);
    default: return {};
    }
}

// Asks "Want To Continue OR Renew"; Renew empties and repaints every cell.
// True for Continue.
bool Game::continuePrompt(int savedCell)
{
    scene_ = screen::Scene::ContinuePrompt;
    coverPanel(display_);
    screen::printSegments(display_, kContinuePrompt);

    answer_ = screen::Answer::None;
    if (waitForAnswer(keyboard_, "C", "R") == "C") {
        answer_ = screen::Answer::Continued;
        placeCursorOnSavedCell(savedCell);
        letters_.drawCursor(cursor_.anchor());
        return true;
    }

    answer_ = screen::Answer::Renewed;
    cursor_.setClueTracking(false);
    for (int k = 1; k <= puzzle::kCellCount; ++k) {
        grid_.setContents(k, "");
        cursor_.setCurrentCell(k);
        placeCursor();
        // From just above the cursor line, the whole cell up to its black
        // border: the letter and the underline go.
        const screen::Point inside = puzzle::cellInterior(cursor_.anchor()).logical();
        display_.plotPoint(inside, screen::kLightGrey);
        display_.floodFill(inside, screen::kLightGrey, screen::kBlack);
    }
    placeCursorOnSavedCell(savedCell);
    letters_.eraseCursor(cursor_.anchor());
    return false;
}

// Puts the cursor, with clue tracking on, on the cell play resumes on: the
// saved cell, or cell 1 when the file named none (no line 2, or a number
// outside 1 to 125 in a damaged file).
void Game::placeCursorOnSavedCell(int savedCell)
{
    cursor_.setCurrentCell(puzzle::isCell(savedCell) ? savedCell : 1);
    cursor_.setClueTracking(true);
    placeCursor();
}

// Asks "Want To Save?" until the answer is N or a save that works; after a
// failed one the player is told, and a key later plays on with the board as
// it was before Esc, to make room and try again or to leave without saving.
void Game::savePrompt()
{
    for (;;) {
        scene_ = screen::Scene::SavePrompt;
        coverPanel(display_);
        screen::printSegments(display_, kSavePrompt);
        answer_ = screen::Answer::None;
        if (waitForAnswer(keyboard_, "Y", "N") == "N") {
            answer_ = screen::Answer::NotSaved;
            break;
        }
        if (saveGame()) {
            answer_ = screen::Answer::Saved;
            break;
        }
        scene_ = screen::Scene::SaveFailed;
        screen::printSegments(display_, kSaveFailedNotice);
        keyboard_.waitKey();
        scene_ = screen::Scene::Board;
        advertising_.advertisingPanel();
        mainLoop();
    }
    closingScreens();
}

// Writes the grid and the cursor's cell; true when the new file is in place.
bool Game::saveGame()
{
    const std::string bytes = writeSaveRecord(grid_, cursor_.currentCell());
    // Only a close that succeeds puts the new file in place; after any
    // failed step the previous save is still there, untouched.
    screen::FileChannel& files = pc_.files;
    if (!files.open(kSaveFileName, 1, screen::FileMode::Output))
        return false;
    const bool written = files.writeText(1, bytes);
    return files.close(1) && written;
}

}  // namespace xword::flow
