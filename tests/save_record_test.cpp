// The save file's two records, read from and written to bytes alone: what a
// file gives back as letters and a cell, and the bytes a save writes.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "flow/save_record.hpp"

namespace xword {
namespace {

using flow::readSaveRecord;
using flow::SaveRecord;
using flow::writeSaveRecord;

// `count` empty cells, character 255 each.
std::string empties(std::size_t count)
{
    return std::string(count, '\xFF');
}

// One row of the read table: the bytes of a whole save file and what readSaveRecord must give back
// for them.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::map<int, std::string> letters;  // every other cell reads as ""
    int cell;
    // Not the same as having letters. 125 empty markers give false, even with XY after them,
    // because characters past the 125th do not count; a record of no characters at all ("\r\n")
    // gives true with an empty grid.
    bool hasContent;
};

TEST(SaveRecord, ReadsTheLettersTheCellAndWhetherThereIsAnythingToContinue)
{
    // Built by count because a "\0" literal would be read as a C string ending at once, and the
    // row would hold no NUL bytes at all.
    const std::string nul(1, '\0');
    // NUL bytes vanish before cells are counted: NUL, Q, NUL and 124 empties put Q in cell 1, not
    // 2, and " 1", NUL, "2 " reads as 12.
    const ReadCase cases[] = {
        {"worked example", "A" + empties(123) + "Z\r\n 37 \r\n", {{1, "A"}, {125, "Z"}}, 37, true},
        {"empty grid", empties(125) + "\r\n 5 \r\n", {}, 5, false},
        {"short record", "AB\r\n 3 \r\n", {{1, "A"}, {2, "B"}}, 3, true},
        {"only a line end", "\r\n", {}, 0, true},
        {"no line 2", "Q" + empties(124) + "\r\n", {{1, "Q"}}, 0, true},
        {"cell out of range", "Q" + empties(124) + "\r\n 200 \r\n", {{1, "Q"}}, 200, true},
        {"negative cell", "Q" + empties(124) + "\r\n-4 \r\n", {{1, "Q"}}, -4, true},
        {"fraction of a cell", "Q" + empties(124) + "\r\n 2.5 \r\n", {{1, "Q"}}, 2, true},
        {"cell not a number", "Q" + empties(124) + "\r\nabc\r\n", {{1, "Q"}}, 0, true},
        {"cell overflows", "Q" + empties(124) + "\r\n 99999 \r\n", {{1, "Q"}}, 0, true},
        {"CR line ends", "Q" + empties(124) + "\r 9 \r", {{1, "Q"}}, 9, true},
        // A LF is no line end: the record runs on, and its first 125
        // characters are the cells.
        {"LF line ends", "Q" + empties(124) + "\n 9 \n", {{1, "Q"}}, 0, true},
        {"LF in the record", "Q\n" + empties(123) + "\r\n 9 \r\n", {{1, "Q"}, {2, "\n"}}, 9, true},
        {"NUL bytes dropped", nul + "Q" + nul + empties(124) + "\r\n 1" + nul + "2 \r\n", {{1, "Q"}}, 12, true},
        {"long record", empties(125) + "XY\r\n 7 \r\n", {}, 7, false},
        {"lower case and digits", "a1" + empties(123) + "\r\n 2 \r\n", {{1, "a"}, {2, "1"}}, 2, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SaveRecord> saved = readSaveRecord(c.bytes);
        // Stops the whole test, later rows included, since the lines below dereference the
        // optional.
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->cell, c.cell);
        EXPECT_EQ(saved->hasContent, c.hasContent);
        // Checks all 125 cells, so a letter that turns up where the row lists none fails too.
        for (int k = 1; k <= 125; ++k) {
            const auto letter = c.letters.find(k);
            EXPECT_EQ(saved->grid.contents(k), letter == c.letters.end() ? "" : letter->second) << "cell " << k;
        }
    }
}

TEST(SaveRecord, AnEmptyFileHoldsNoSavedGame)
{
    // No bytes at all is the case without a record; a lone line end already gives one, with cell
    // 0.
    EXPECT_FALSE(readSaveRecord("").has_value());
}

TEST(SaveRecord, WritesTheGridRecordAndTheCellAsNumberLines)
{
    puzzle::PlayerGrid grid;
    EXPECT_EQ(writeSaveRecord(grid, 1), empties(125) + "\r\n 1 \r\n");

    grid.setContents(1, "A");
    grid.setContents(125, "Z");
    EXPECT_EQ(writeSaveRecord(grid, 37), "A" + empties(123) + "Z\r\n 37 \r\n");

    grid.setContents(60, "M");
    // 1 + 58 puts M at cell 60, and the 64 empties after it fill cells 61 to 124 before Z.
    EXPECT_EQ(writeSaveRecord(grid, 125), "A" + empties(58) + "M" + empties(64) + "Z\r\n 125 \r\n");
}

TEST(SaveRecord, WhatIsWrittenReadsBackTheSame)
{
    puzzle::PlayerGrid grid;
    const std::string word = "TRIUMPH";
    // The seven letters fill cells 90 to 96, so the saved cell 93 lies inside the word.
    for (std::size_t i = 0; i < word.size(); ++i)
        grid.setContents(90 + static_cast<int>(i), std::string(1, word[i]));
    const std::optional<SaveRecord> saved = readSaveRecord(writeSaveRecord(grid, 93));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->cell, 93);
    EXPECT_TRUE(saved->hasContent);
    for (int k = 1; k <= 125; ++k)
        EXPECT_EQ(saved->grid.contents(k), grid.contents(k)) << "cell " << k;
}

}  // namespace
}  // namespace xword
