#pragma once
// The clue-number strings of the board: one pen string per grid row that
// draws, in black, every clue number of that row from the row's start point.
//
// Start points are logical board coordinates (the board viewport's window);
// the strings are drawn at scale 4 and angle 0, so one pen unit is one
// logical x unit and one screen pixel. Each string is "c0" followed by the
// digit glyphs of the row's numbers (the grid says which square carries
// which number), with a blind move to the right, the row's spacer, between
// two numbers.

#include <array>
#include <string>
#include <string_view>

#include "puzzle/grid.hpp"

namespace xword::board {

// Digit glyphs, index = the digit. Each starts at the bottom left of its
// digit, draws a figure 6 units high and ends at the bottom left of the next.
inline constexpr std::array<std::string_view, 10> kDigitGlyphs = {
    "bu1u4e1r1f1d4g1l1h1bd1br5",               // 0
    "bu5e1d6nl1r1br2",                         // 1
    "bu1e3u1h1l1g1d1bd3d1r3br2",               // 2
    "bu5e1r1f1d1g1nl1f1d1g1l1h1bd1br5",        // 3
    "bu3nr4e3d6nl1r1br2",                      // 4
    "bu6nr3d2r2f1d2g1l1nh1br4",                // 5
    "bu2e1r1f1d1g1l1h1u1u3e1r1bd6br3",         // 6
    "bu6r3d1g3d2br5",                          // 7
    "br1r1e1u1h1nl1e1u1h1l1g1d1f1g1d1f1br4",   // 8
    "bu1f1r1e1u4h1l1g1d1f1r1e1bd4br2",         // 9
};

struct ClueNumberRow {
    int startX = 0;
    int startY = 0;
    // Blind moves between consecutive numbers of the row, in pen units.
    std::array<int, 7> spacers{};
    int spacerCount = 0;
};

// The start point and the spacers of each grid row.
inline constexpr std::array<ClueNumberRow, puzzle::kGridSize> kClueNumberRows = {{
    {62, 25, {20, 18, 19, 42, 20, 19, 18}, 7},
    {38, 48, {138, 87}, 2},
    {14, 72, {158, 111}, 2},
    {14, 96, {86, 39, 87}, 3},
    {14, 120, {230}, 1},
    {14, 144, {62, 38, 38, 37}, 4},
    {85, 168, {}, 0},
    {14, 192, {14, 13, 62, 86, 15, 14, 14}, 7},
    {14, 217, {229}, 1},
    {14, 241, {85, 14, 38, 13, 37}, 5},
    {13, 265, {60, 84, 36}, 3},
    {36, 289, {133}, 1},
    {60, 313, {110}, 1},
}};

// The clue numbers printed in a grid row, left to right.
constexpr int clueNumbersInRow(int row, std::array<int, puzzle::kGridSize>& numbers)
{
    int count = 0;
    for (int column = 0; column < puzzle::kGridSize; ++column) {
        const int number = puzzle::clueNumberAt(row, column);
        if (number != 0)
            numbers[static_cast<std::size_t>(count++)] = number;
    }
    return count;
}

// Every row has one spacer fewer than it has numbers.
constexpr bool spacersMatchNumbers()
{
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        std::array<int, puzzle::kGridSize> numbers{};
        const int count = clueNumbersInRow(row, numbers);
        if (count < 1 || kClueNumberRows[static_cast<std::size_t>(row)].spacerCount != count - 1)
            return false;
    }
    return true;
}
static_assert(spacersMatchNumbers());

// The pen string that draws the clue numbers of a grid row ("" off the grid).
std::string clueNumberString(int row);

}  // namespace xword::board
