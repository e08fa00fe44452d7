// The clue boxes and the key help below the grid, in text rows 23 to 29.
//
// Everything here is printed at character cells (rows and columns from 1);
// each character rewrites its whole 8x16 cell, glyph in the foreground colour
// on black. No print ends its line, so nothing scrolls. Column 1, columns 42
// to 44, column 80 and columns 2 to 41 of row 26 are never printed and keep
// the board's grey.

#include <string>
#include <string_view>

#include "flow/game.hpp"

namespace xword::flow {

namespace {

// Code page 437 box-drawing characters.
constexpr char kDownRight = '\xC9';       // ╔
constexpr char kHorizontal = '\xCD';      // ═
constexpr char kDownHorizontal = '\xCB';  // ╦
constexpr char kVerticalLeft = '\xB5';    // ╡ (single vertical, double left)
constexpr char kVerticalRight = '\xC6';   // ╞ (single vertical, double right)
constexpr char kDownLeft = '\xBB';        // ╗
constexpr char kVertical = '\xBA';        // ║
constexpr char kUpRight = '\xC8';         // ╚
constexpr char kUpHorizontal = '\xCA';    // ╩
constexpr char kUpLeft = '\xBC';          // ╝

// Code page 437 arrows, as the key help shows them: ←, ↑, ↓, →.
constexpr std::string_view kArrows = "\x1B\x18\x19\x1A";

constexpr int kBoxColumn = 2;
constexpr int kHelpColumn = 45;
constexpr int kAcrossTopRow = 23;
constexpr int kAcrossClueRow = 24;
constexpr int kDownTopRow = 27;
constexpr int kDownClueRow = 28;
constexpr int kNumberColumn = 4;
constexpr int kTextColumn = 8;
constexpr int kTextFieldWidth = 32;

std::string horizontal(int count)
{
    return std::string(static_cast<std::size_t>(count), kHorizontal);
}

// A box's top line: 40 characters, blank at both ends, the title set into
// the frame between ╡ and ╞ after the number field's ╦.
std::string topLine(std::string_view title, int before, int after)
{
    return std::string(" ") + kDownRight + horizontal(2) + kDownHorizontal + horizontal(before) + kVerticalLeft +
           std::string(title) + kVerticalRight + horizontal(after) + kDownLeft + " ";
}

std::string middleLine()
{
    return std::string(" ") + kVertical + "  " + kVertical + std::string(33, ' ') + kVertical + " ";
}

std::string bottomLine()
{
    return std::string(" ") + kUpRight + horizontal(2) + kUpHorizontal + horizontal(33) + kUpLeft + " ";
}

using ClueTexts = std::array<std::string, puzzle::kWordCount + 1>;

// Clears a clue line's number and text fields and, for a word of the
// puzzle, prints its clue number right-aligned and its clue text.
void showClueLine(screen::Display& display, screen::ErrorTrap& trap, int row, int colour, int word, int clueNumber,
                  const ClueTexts& texts)
{
    display.setColour(colour);
    display.setTextPosition(row, kNumberColumn);
    display.print("  ");
    display.setTextPosition(row, kTextColumn);
    display.printBlanks(kTextFieldWidth);
    if (word <= 0)
        return;
    display.setTextPosition(row, kNumberColumn);
    display.printNumberTwoColumns(clueNumber);
    display.setTextPosition(row, kTextColumn);
    if (!puzzle::isWord(word)) {
        trap.fail(screen::kSubscriptOutOfRange);
        return;
    }
    display.print(texts[static_cast<std::size_t>(word)]);
}

}  // namespace

// Draws the key help (grey text with yellow key names) and the two empty
// clue boxes (green); leaves the foreground colour at 2.
void Game::drawHelpPanel()
{
    const auto grey = [this](std::string_view text) {
        display.setColour(screen::kLightGrey);
        display.print(text);
    };
    const auto yellow = [this](std::string_view text) {
        display.setColour(screen::kYellow);
        display.print(text);
    };

    display.setColour(screen::kLightGrey);
    display.setTextPosition(23, kHelpColumn);
    display.print(" Use ArrowKeys ");
    yellow(kArrows);
    grey(" To Move Cursor ");

    display.setTextPosition(24, kHelpColumn);
    display.print("   Type/Over-type Any Character    ");
    display.setTextPosition(25, kHelpColumn);
    display.print(std::string(35, ' '));

    display.setTextPosition(26, kHelpColumn);
    display.print("    ");
    yellow("Spacebar");
    grey(" To Erase Character    ");

    display.setTextPosition(27, kHelpColumn);
    display.print("      ");
    yellow("\\");
    grey(" or ");
    yellow("/");
    grey(" To See Solution       ");

    display.setTextPosition(28, kHelpColumn);
    display.print(std::string(35, ' '));

    display.setTextPosition(29, kHelpColumn);
    display.print("             ");
    yellow("Esc");
    grey(" To Quit           ");

    display.setColour(screen::kGreen);
    display.setTextPosition(kAcrossTopRow, kBoxColumn);
    display.print(topLine("Across", 8, 17));
    display.setTextPosition(kAcrossClueRow, kBoxColumn);
    display.print(middleLine());
    display.setTextPosition(kAcrossClueRow + 1, kBoxColumn);
    display.print(bottomLine());
    display.setTextPosition(kDownTopRow, kBoxColumn);
    display.print(topLine("Down", 9, 18));
    display.setTextPosition(kDownClueRow, kBoxColumn);
    display.print(middleLine());
    display.setTextPosition(kDownClueRow + 1, kBoxColumn);
    display.print(bottomLine());
}

// The current across clue in yellow on row 24; leaves the foreground at 14.
void Game::showAcrossClueLine()
{
    showClueLine(display, pc.trap, kAcrossClueRow, screen::kYellow, currentAcrossWord, currentAcrossClueNumber, acrossClueTexts);
}

// The current down clue in bright white on row 28; leaves the foreground at 15.
void Game::showDownClueLine()
{
    showClueLine(display, pc.trap, kDownClueRow, screen::kWhite, currentDownWord, currentDownClueNumber, downClueTexts);
}

// Shows the clues of the current words; leaves the foreground at 15.
void Game::refreshCluePanel()
{
    numberAcrossClue();
    showAcrossClueLine();
    numberDownClue();
    showDownClueLine();
}

}  // namespace xword::flow
