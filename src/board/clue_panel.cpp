// The clue boxes and the key help.

#include "board/clue_panel.hpp"

#include <array>
#include <string>

#include "puzzle/words.hpp"
#include "screen/text_segments.hpp"

namespace xword::board {

namespace {

using screen::kSamePlace;
using screen::TextSegment;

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

// Each box line is 40 characters long, so starting from this column it fills columns 2 to 41, with
// the frame's sides in columns 3 and 40.
constexpr int kBoxColumn = 2;
constexpr int kHelpColumn = 45;
constexpr int kAcrossTopRow = 23;
constexpr int kAcrossClueRow = 24;
constexpr int kDownTopRow = 27;
constexpr int kDownClueRow = 28;
// The number field is columns 4 and 5, the two blanks between the first two bars of middleLine.
constexpr int kNumberColumn = 4;
constexpr int kTextColumn = 8;
// Columns 8 to 39, which end right before the frame's bar in column 40. Column 7 stays as the
// blank that middleLine put there.
constexpr int kTextFieldWidth = 32;

constexpr int kGrey = screen::kLightGrey;
constexpr int kYellow = screen::kYellow;
constexpr int kAsIs = screen::kDefaultColour;

// The key help: grey text, the keys in yellow. The arrows are code page
// 437's ←, ↑, ↓ and →.
constexpr std::array<TextSegment, 17> kKeyHelp = {{
    {23, kHelpColumn, kGrey, " Use ArrowKeys "},
    {kSamePlace, 0, kYellow, "\x1B\x18\x19\x1A"},
    {kSamePlace, 0, kGrey, " To Move Cursor "},
    {24, kHelpColumn, kAsIs, "   Type/Over-type Any Character    "},
    {25, kHelpColumn, kAsIs, "                                   "},
    {26, kHelpColumn, kAsIs, "    "},
    {kSamePlace, 0, kYellow, "Spacebar"},
    {kSamePlace, 0, kGrey, " To Erase Character    "},
    {27, kHelpColumn, kAsIs, "      "},
    {kSamePlace, 0, kYellow, "\\"},
    {kSamePlace, 0, kGrey, " or "},
    {kSamePlace, 0, kYellow, "/"},
    {kSamePlace, 0, kGrey, " To See Solution       "},
    {28, kHelpColumn, kAsIs, "                                   "},
    {29, kHelpColumn, kAsIs, "             "},
    {kSamePlace, 0, kYellow, "Esc"},
    {kSamePlace, 0, kGrey, " To Quit           "},
}};

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string horizontal(int count)
{
    return std::string(static_cast<std::size_t>(count), kHorizontal);
}

// A box's top line: 40 characters, blank at both ends, the title set into
// the frame between ╡ and ╞ after the number field's ╦.
std::string topLine(std::string_view title, int before, int after)
{
    // The leading std::string makes each + a concatenation; a bare " " plus a char would be
    // pointer arithmetic. The line is 40 wide only if before, title and after add up to 31: 8 + 6
    // + 17 for Across, 9 + 4 + 18 for Down.
    return std::string(" ") + kDownRight + horizontal(2) + kDownHorizontal + horizontal(before) + kVerticalLeft +
           std::string(title) + kVerticalRight + horizontal(after) + kDownLeft + " ";
}

// The 33 blanks match the 31 characters of title and rules in topLine plus its ╡ and ╞, so the
// right-hand bars line up.
std::string middleLine()
{
    return std::string(" ") + kVertical + "  " + kVertical + std::string(33, ' ') + kVertical + " ";
}

std::string bottomLine()
{
    return std::string(" ") + kUpRight + horizontal(2) + kUpHorizontal + horizontal(33) + kUpLeft + " ";
}

}  // namespace

std::vector<std::string> CluePanel::keyHelpLines()
{
    // Built from the same table that drawHelpPanel prints, so a change to the help text reaches
    // both.
    return screen::segmentLines(kKeyHelp);
}

void CluePanel::drawHelpPanel()
{
    screen::printSegments(display_, kKeyHelp);

    const std::array<std::string, 6> boxLines = {
        topLine("Across", 8, 17), middleLine(), bottomLine(), topLine("Down", 9, 18), middleLine(), bottomLine(),
    };
    const std::array<int, 6> boxRows = {kAcrossTopRow, kAcrossClueRow, kAcrossClueRow + 1,
                                        kDownTopRow,   kDownClueRow,   kDownClueRow + 1};
    // Set after the key help, whose segments change the foreground colour; the box lines are
    // printed without a colour of their own.
    display_.setColour(screen::kGreen);
    for (std::size_t line = 0; line < boxLines.size(); ++line) {
        display_.setTextPosition(boxRows[line], kBoxColumn);
        display_.print(boxLines[line]);
    }
}

void CluePanel::showAcrossClueLine(int word, int clueNumber, std::string_view text)
{
    // Recorded before drawing, so acrossLine() reports the word even when showClueLine fails on
    // its index. A negative word is stored as 0, while the clue number is kept as passed.
    across_ = {.word = word > 0 ? word : 0, .clueNumber = clueNumber};
    showClueLine(kAcrossClueRow, screen::kYellow, word, clueNumber, text);
}

void CluePanel::showDownClueLine(int word, int clueNumber, std::string_view text)
{
    down_ = {.word = word > 0 ? word : 0, .clueNumber = clueNumber};
    showClueLine(kDownClueRow, screen::kWhite, word, clueNumber, text);
}

// Clears a clue line's number and text fields and, for a word of the puzzle,
// prints its clue number right-aligned and its clue text.
void CluePanel::showClueLine(int row, int colour, int word, int clueNumber, std::string_view text)
{
    // Set before the early return, so a blanked line leaves this colour in force too.
    display_.setColour(colour);
    display_.setTextPosition(row, kNumberColumn);
    // Only the two fields are overwritten, never the bars around them, so the green frame from
    // drawHelpPanel survives each change of clue.
    display_.print("  ");
    display_.setTextPosition(row, kTextColumn);
    display_.printBlanks(kTextFieldWidth);
    if (word <= 0)
        return;
    display_.setTextPosition(row, kNumberColumn);
    display_.printNumberTwoColumns(clueNumber);
    display_.setTextPosition(row, kTextColumn);
    // Checked after the number is printed, so a bad index still shows its number beside an empty
    // text field.
    if (!puzzle::isWord(word)) {
        trap_.fail(screen::kSubscriptOutOfRange);
        return;
    }
    // Printed as passed, without clipping: a text over 32 characters would run into the bar in
    // column 40.
    display_.print(text);
}

}  // namespace xword::board
