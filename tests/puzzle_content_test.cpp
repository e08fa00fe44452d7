// The puzzle's content: the solution grid against the black squares, every answer
// a real word, the clue texts against their fixed lengths, the credit caption's
// glyph pieces and the widths of the promotional lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/caption.hpp"
#include "promo/texts.hpp"
#include "puzzle/content.hpp"

namespace {

using xword::puzzle::kAcrossClueTexts;
using xword::puzzle::kDownClueTexts;
using xword::puzzle::kSolutionRows;

// Solution rows hold this byte in the cell of a black square. Both sides of the comparisons below
// are plain char, so they match whether or not char is signed.
constexpr char kBlock = '\xDB';

// The grid, # black and . white, column 0 first.
constexpr std::array<std::string_view, 13> kGrid{
    "##....#....##", "#.....#.....#", "......#......", "...#.....#...", "...###.###...",
    "....#...#....", "###.......###", "....#...#....", "...###.###...", "...#.....#...",
    "......#......", "#.....#.....#", "##....#....##",
};

// Clue text length of every word, by word index 1 to 29 (entry 0 unused).
constexpr std::array<std::size_t, 30> kAcrossClueLengths{
    0, 5, 3, 18, 18, 19, 9, 13, 7, 20, 22, 27, 10, 26, 9, 7,
    22, 22, 6, 23, 11, 13, 24, 24, 29, 16, 9, 7, 6, 4};
// Indexed like the across table. The clue test compares each text's size with its entry, so
// rewording a clue to another length means changing the number here too.
constexpr std::array<std::size_t, 30> kDownClueLengths{
    0, 4, 12, 6, 7, 17, 5, 15, 18, 13, 13, 5, 13, 10, 10, 18,
    24, 6, 10, 23, 5, 10, 6, 11, 7, 8, 15, 8, 11, 29};

// Does no range check; callers must pass a row and a column from 0 to 12.
bool isBlack(int row, int column) { return kGrid[row][column] == '#'; }

// Cells outside the grid count as not white, so the edge ends a word just as a black square does.
// The range tests come first and short-circuit, which keeps isBlack from indexing outside the
// array.
bool isWhite(int row, int column)
{
    return row >= 0 && row < 13 && column >= 0 && column < 13 && !isBlack(row, column);
}

// Row r sits at entry r + 1 because entry 0 is empty. Cells take the odd positions, with a gap
// character on either side: column 0 is at position 1, column 12 at position 25.
char solutionLetter(int row, int column) { return kSolutionRows[row + 1][2 * column + 1]; }

// Answers of one direction in the reading order of their first cells.
std::vector<std::string> answers(bool across)
{
    std::vector<std::string> words;
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 13; ++column) {
            const int dr = across ? 0 : 1;
            const int dc = across ? 1 : 0;
            // A word starts at a white cell with no white cell before it and at least one after
            // it, so single cells are skipped. In row 0, "##....#....##", across words start at
            // columns 2 and 7. A two-letter run would still be collected here; the dictionary
            // test's minimum length is what rejects it.
            if (!isWhite(row, column) || isWhite(row - dr, column - dc) || !isWhite(row + dr, column + dc))
                continue;
            std::string word;
            for (int r = row, c = column; isWhite(r, c); r += dr, c += dc)
                word += solutionLetter(r, c);
            words.push_back(word);
        }
    }
    return words;
}

std::set<std::string> lowerCaseWordList()
{
    std::set<std::string> words;
    std::ifstream in("/usr/share/dict/american-english");
    // An unopened file gives an empty set, which the dictionary test turns into one clear message
    // instead of a failure for each answer.
    if (!in)
        return words;
    for (std::string line; std::getline(in, line);) {
        // Keeping only lines made wholly of a to z drops proper names, possessives and accented
        // words, so an answer cannot pass on the strength of one of those.
        if (!line.empty() && line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
            words.insert(line);
    }
    return words;
}

std::string lower(std::string word)
{
    // Holds for A to Z only, where 'O' becomes 'o'; a different byte would be shifted to an
    // unrelated character. The row test checks separately that white cells hold capitals.
    for (char& ch : word)
        ch = static_cast<char>(ch - 'A' + 'a');
    return word;
}

TEST(PuzzleContent, SolutionRowsFollowTheBlackSquares)
{
    EXPECT_TRUE(kSolutionRows[0].empty());
    for (int row = 0; row < 13; ++row) {
        const std::string_view line = kSolutionRows[row + 1];
        // Thirteen cells and the fourteen gaps around them make 27. This has to be fatal, because
        // the loop below indexes up to position 26.
        ASSERT_EQ(line.size(), 27u) << "row " << row;
        for (int pos = 0; pos < 27; ++pos) {
            const char ch = line[pos];
            // Odd positions are cells, and halving gives the column: position 5 is column 2.
            if (pos % 2 == 1) {
                if (isBlack(row, pos / 2))
                    EXPECT_EQ(ch, kBlock) << "row " << row << " column " << pos / 2;
                else
                    EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << "row " << row << " column " << pos / 2;
            } else {
                // Gaps are blank, even between neighbouring black squares, except for four: those
                // joining the two black squares at each end of the top and bottom rows. Position 2
                // lies between columns 0 and 1, position 24 between columns 11 and 12.
                const bool corner = (row == 0 || row == 12) && (pos == 2 || pos == 24);
                EXPECT_EQ(ch, corner ? kBlock : ' ') << "row " << row << " position " << pos;
            }
        }
    }
}

TEST(PuzzleContent, SamplesStandAsGiven)
{
    EXPECT_EQ(kSolutionRows[1], " \xDB\xDB\xDB O D O R \xDB B A T H \xDB\xDB\xDB ");
    EXPECT_EQ(kSolutionRows[7], " \xDB \xDB \xDB T R I U M P H \xDB \xDB \xDB ");
    EXPECT_EQ(kAcrossClueTexts[1], "Scent");
    EXPECT_EQ(kAcrossClueTexts[2], "Tub");
    EXPECT_EQ(kDownClueTexts[1], "Mean");
    EXPECT_EQ(kDownClueTexts[2], "Mr. Halliday");

    // The list counts from 0 and the clues from 1, so down[0] answers clue 1. It starts at row 0,
    // column 2 and runs through row 5, six letters, until the black square in row 6. The next
    // starts at column 3 and is stopped in row 3, after three letters.
    const std::vector<std::string> down = answers(false);
    ASSERT_GE(down.size(), 2u);
    EXPECT_EQ(down[0].size(), 6u);
    EXPECT_EQ(down[0][0], 'O');
    EXPECT_EQ(down[1].size(), 3u);
    EXPECT_EQ(down[1][0], 'D');
}

TEST(PuzzleContent, EveryAnswerIsADistinctDictionaryWord)
{
    const std::set<std::string> dictionary = lowerCaseWordList();
    ASSERT_FALSE(dictionary.empty())
        << "/usr/share/dict/american-english is missing or empty: install the wamerican package";

    // Declared outside the loop so that it spans both directions: an across answer that comes up
    // again as a down answer is reported too.
    std::set<std::string> seen;
    for (const bool across : {true, false}) {
        const std::vector<std::string> words = answers(across);
        // Matches the clue tables, whose entries 1 to 29 are in use.
        EXPECT_EQ(words.size(), 29u);
        for (const std::string& word : words) {
            EXPECT_GE(word.size(), 3u) << word;
            EXPECT_TRUE(dictionary.contains(lower(word))) << word << " is not in the word list";
            EXPECT_TRUE(seen.insert(word).second) << word << " is used twice";
        }
    }
}

TEST(PuzzleContent, ClueTextsHaveTheirLengthsAndPlainCharacters)
{
    struct Direction {
        const char* name;
        // References, so the list below points at the real tables without copying them.
        const std::array<std::string_view, 30>& texts;
        const std::array<std::size_t, 30>& lengths;
    };
    for (const Direction& d : {Direction{"across", kAcrossClueTexts, kAcrossClueLengths},
                               Direction{"down", kDownClueTexts, kDownClueLengths}}) {
        EXPECT_TRUE(d.texts[0].empty()) << d.name;
        for (std::size_t i = 1; i < 30; ++i) {
            const std::string_view text = d.texts[i];
            EXPECT_EQ(text.size(), d.lengths[i]) << d.name << " " << i << ": " << text;
            EXPECT_NE(text.front(), ' ') << d.name << " " << i;
            EXPECT_NE(text.back(), ' ') << d.name << " " << i;
            for (const char ch : text) {
                const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
                // Besides letters only these seven characters may appear; a digit, a hyphen or a
                // question mark fails.
                EXPECT_TRUE(letter || std::string_view(" &'().,").find(ch) != std::string_view::npos)
                    << d.name << " " << i << ": '" << ch << "' in " << text;
            }
        }
    }
}

// Runs a caption piece unrotated from (0, 0), y up; returns the end point and
// the lowest and highest y it draws at.
struct PieceTrace {
    int endX = 0, endY = 0, minY = 0, maxY = 0;
    std::string bad;  // commands other than moves, prefixes and the opening colour
};

// Reads each command as a letter with an optional decimal count, 1 when absent, and moves a pen by
// it. For example "bu3nr2d3" goes up 3 without drawing, draws 2 to the right at y 3 and returns,
// then draws back down: it ends at (0, 0) with maxY 3.
PieceTrace trace(std::string_view piece, bool first)
{
    PieceTrace t;
    int x = 0, y = 0;
    // Applies to the next move only and is cleared after it.
    char prefix = 0;
    for (std::size_t i = 0; i < piece.size();) {
        const std::size_t start = i;
        const char cmd = piece[i++];
        std::size_t j = i;
        while (j < piece.size() && piece[j] >= '0' && piece[j] <= '9')
            ++j;
        const int count = j > i ? std::stoi(std::string(piece.substr(i, j - i))) : 1;
        i = j;
        int dx = 0, dy = 0;
        switch (cmd) {
        case 'u': dy = 1; break;
        case 'd': dy = -1; break;
        case 'l': dx = -1; break;
        case 'r': dx = 1; break;
        case 'e': dx = 1; dy = 1; break;
        case 'f': dx = 1; dy = -1; break;
        case 'g': dx = -1; dy = -1; break;
        case 'h': dx = -1; dy = 1; break;
        case 'b':
        case 'n':
            prefix = cmd;
            continue;
        case 'c':
            // The one colour command accepted is c4 at the very start of the first piece;
            // elsewhere, or with another number, it is recorded as bad.
            if (!(first && start == 0 && count == 4))
                t.bad += cmd;
            continue;
        default:
            t.bad += cmd;
            continue;
        }
        // A blind move leaves no mark, so it may pass outside the height limits. Lines are
        // straight, so their two end points are enough to find the extremes.
        if (prefix != 'b') {
            t.minY = std::min({t.minY, y, y + dy * count});
            t.maxY = std::max({t.maxY, y, y + dy * count});
        }
        // After an n move the pen is back where it began, though the line drawn has already been
        // counted above.
        if (prefix != 'n') {
            x += dx * count;
            y += dy * count;
        }
        prefix = 0;
    }
    t.endX = x;
    t.endY = y;
    return t;
}

TEST(CaptionContent, EighteenGlyphsOnOneBaseLine)
{
    const auto& pieces = xword::board::kCaptionPieces;
    EXPECT_TRUE(pieces[0].starts_with("c4"));

    const std::set<std::string_view> distinct(pieces.begin(), pieces.end());
    // One letter appears twice side by side, so eighteen pieces give 17 different ones. The loop
    // below checks that the equal pair really is adjacent.
    EXPECT_EQ(distinct.size(), 17u);
    int repeats = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        repeats += pieces[i] == pieces[i - 1];
    EXPECT_EQ(repeats, 1);

    // Each piece must end on the base line to the right of its start, so the next can begin where
    // it stopped. The sum of the end positions is therefore the width of the whole caption.
    int advance = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceTrace t = trace(pieces[i], i == 0);
        EXPECT_EQ(t.bad, "") << "piece " << i << ": " << pieces[i];
        EXPECT_EQ(t.endY, 0) << "piece " << i << " does not end on the base line";
        EXPECT_GT(t.endX, 0) << "piece " << i;
        EXPECT_GE(t.minY, 0) << "piece " << i << " draws below the base line";
        EXPECT_LE(t.maxY, 14) << "piece " << i << " is too tall";
        advance += t.endX;
    }
    EXPECT_GE(advance, 170);
    EXPECT_LE(advance, 180);
}

TEST(PromoContent, LinesFillTheirPlaces)
{
    using namespace xword::promo;
    // The width counts padding blanks as well, so a changed text has to be padded or cut to the
    // same size.
    const struct {
        std::string_view text;
        std::size_t width;
    } lines[] = {
        {kPublisherCreditLine, 33}, {kReproductionNotice, 70}, {kTitleFaxLine, 31},
        {kTitleEmailLine, 31},      {kPanelFaxLine, 29},       {kPanelEmailLine, 29},
        {kClosingFaxLine, 41},      {kClosingEmailLine, 41},   {kPublisherStreet, 34},
        {kPublisherPostalCode, 34}, {kPublisherCountry, 34},   {kPublisherEmail, 34},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(line.text.size(), line.width) << '"' << line.text << '"';
        EXPECT_NE(line.text.find_first_not_of(' '), std::string_view::npos);
        // Limits the text to printable ASCII. Bytes from 0x80 up fail in either case: as negative
        // values where char is signed, as values above '~' where it is not.
        for (const char ch : line.text)
            EXPECT_TRUE(ch >= ' ' && ch <= '~') << '"' << line.text << '"';
    }
}

}  // namespace
