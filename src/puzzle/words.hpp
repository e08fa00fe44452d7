/*
 * Scans the grid once at compile time and answers word lookups from the tables that scan fills.
 * For each direction the scan writes a list of words and, alongside it, the reverse table from
 * cell to word, so the two agree. The lookup functions test their index first and turn a bad one
 * into entry 0 or the value 0. The clue lengths are written out by hand and tied to the words only
 * by sharing their indexes.
 */
#pragma once
// The puzzle's 29 across and 29 down words: their cells, clue numbers and
// clue-text lengths, and the cell-to-word lookups. Word indexes count from 1
// in the reading order of the words' first cells; 0 means "no word".

#include <array>

#include "puzzle/grid.hpp"

namespace xword::puzzle {

inline constexpr int kWordCount = 29;
inline constexpr int kMaxWordLength = 7;

enum class Direction { Across, Down };

struct Word {
    int clueNumber = 0;
    int length = 0;
    // Only the first `length` entries are cells; the rest stay 0.
    std::array<int, kMaxWordLength> cells{};
};

// Clue-text lengths by word index (index 0 unused).
inline constexpr std::array<int, kWordCount + 1> kAcrossClueLengths = {
    0, 5, 3, 18, 18, 19, 9, 13, 7, 20, 22, 27, 10, 26, 9, 7, 22, 22, 6, 23, 11, 13, 24, 24, 29, 16, 9, 7, 6, 4};
// Too many entries would not compile, but a short list is silently filled up with 0, so count them
// after a change.
inline constexpr std::array<int, kWordCount + 1> kDownClueLengths = {
    0, 4, 12, 6, 7, 17, 5, 15, 18, 13, 13, 5, 13, 10, 10, 18, 24, 6, 10, 23, 5, 10, 6, 11, 7, 8, 15, 8, 11, 29};

namespace detail {

struct WordTables {
    std::array<Word, kWordCount + 1> across{};
    std::array<Word, kWordCount + 1> down{};
    std::array<int, kCellCount + 1> acrossOfCell{};
    std::array<int, kCellCount + 1> downOfCell{};
    int acrossCount = 0;
    int downCount = 0;
};

constexpr WordTables makeWordTables()
{
    WordTables t{};
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            if (isBlack(r, c))
                continue;
            // A lone white square makes no word, since its right neighbour must be white too. At
            // the edges this asks about columns -1 and kGridSize, which isBlack() has to accept as
            // black; the loop below ends on that as well.
            if (isBlack(r, c - 1) && !isBlack(r, c + 1)) {
                // Counting up before use gives the first word index 1 and leaves entry 0 empty.
                Word& word = t.across[static_cast<std::size_t>(++t.acrossCount)];
                word.clueNumber = clueNumberAt(r, c);
                for (int k = c; !isBlack(r, k); ++k) {
                    // An eighth cell would run past the array, which stops the compile.
                    word.cells[static_cast<std::size_t>(word.length++)] = cellAt(r, k);
                    t.acrossOfCell[static_cast<std::size_t>(cellAt(r, k))] = t.acrossCount;
                }
            }
            if (isBlack(r - 1, c) && !isBlack(r + 1, c)) {
                Word& word = t.down[static_cast<std::size_t>(++t.downCount)];
                word.clueNumber = clueNumberAt(r, c);
                for (int k = r; !isBlack(k, c); ++k) {
                    word.cells[static_cast<std::size_t>(word.length++)] = cellAt(k, c);
                    t.downOfCell[static_cast<std::size_t>(cellAt(k, c))] = t.downCount;
                }
            }
        }
    }
    return t;
}

inline constexpr WordTables kWords = makeWordTables();
static_assert(kWords.acrossCount == kWordCount && kWords.downCount == kWordCount);

}  // namespace detail

constexpr bool isWord(int word)
{
    return word >= 1 && word <= kWordCount;
}

constexpr const Word& wordOf(Direction direction, int word)
{
    // Entry 0 has length 0, so a loop over the cells of a bad word does nothing.
    const auto index = static_cast<std::size_t>(isWord(word) ? word : 0);
    return direction == Direction::Across ? detail::kWords.across[index] : detail::kWords.down[index];
}

// The word of a cell in one direction, 0 for none or for a bad cell index.
constexpr int wordOfCell(Direction direction, int cell)
{
    if (!isCell(cell))
        return 0;
    const auto index = static_cast<std::size_t>(cell);
    return direction == Direction::Across ? detail::kWords.acrossOfCell[index] : detail::kWords.downOfCell[index];
}

constexpr int clueLength(Direction direction, int word)
{
    if (!isWord(word))
        return 0;
    const auto index = static_cast<std::size_t>(word);
    return direction == Direction::Across ? kAcrossClueLengths[index] : kDownClueLengths[index];
}

}  // namespace xword::puzzle
