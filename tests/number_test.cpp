// The game's numbers: the same text on the screen and in the save file, and
// the decimal number a field of a file is read as.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/display.hpp"
#include "screen/file_channel.hpp"
#include "screen/number.hpp"
#include "support/pixels.hpp"
#include "support/save_files.hpp"

namespace xword::screen {
namespace {

namespace fs = std::filesystem;

// Checks how numbers are written to the screen, written to a file and read back from a file field.
// The display and the file channel share one error trap, whose handler appends each error number
// to a list, so a test can compare both the returned result and the errors raised. File tests go
// through channel 1, which has to be closed before it is opened again for the next case.
class NumberTest : public ::testing::Test {
protected:
    // Each test runs in a fresh directory of its own.
    void SetUp() override { trap.arm([this](int number) { errors.push_back(number); }); }

    std::string path(const char* name) const { return (fs::current_path() / name).string(); }

    // Declared ahead of the display and the file channel because members are initialised in
    // declaration order and both are constructed from it.
    ErrorTrap trap;
    Display display{trap};
    FileChannel files{trap};
    std::vector<int> errors;
};

// The text includes the blanks around the digits but not the line ending, which only the file
// gets.
struct FormatCase {
    int value;
    const char* text;
};

TEST_F(NumberTest, TheScreenAndTheSaveFileShowTheSameText)
{
    // A number of zero or more has a blank where the minus sign would stand, and a blank follows
    // the last digit. The last two cases are the ends of the 16-bit range.
    const FormatCase cases[] = {
        {37, " 37 "}, {-5, "-5 "}, {0, " 0 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const FormatCase& c : cases) {
        const std::string text = c.text;
        display.setTextPosition(1, 1);
        ASSERT_TRUE(display.printNumber(c.value)) << c.value;
        EXPECT_EQ(testing::textAt(display, 1, 1, static_cast<int>(text.size()), kWhite), text);
        // The column moves past the trailing blank too: " 37 " is four characters, so column 1
        // becomes 5.
        EXPECT_EQ(display.textColumn(), 1 + static_cast<int>(text.size()));

        ASSERT_TRUE(files.open(path("n"), 1, FileMode::Output));
        ASSERT_TRUE(files.writeNumberLine(1, c.value));
        ASSERT_TRUE(files.close(1));
        EXPECT_EQ(testing::readBytes(path("n")), text + "\r\n");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(NumberTest, OutsideSixteenBitsIsAnOverflowOnTheScreenAndInTheFile)
{
    for (const int value : {32768, -32769}) {
        errors.clear();
        display.setTextPosition(1, 1);
        EXPECT_FALSE(display.printNumber(value)) << value;
        // A refused number leaves the text position where it was.
        EXPECT_EQ(display.textColumn(), 1);
        ASSERT_TRUE(files.open(path("n"), 1, FileMode::Output));
        EXPECT_FALSE(files.writeNumberLine(1, value)) << value;
        ASSERT_TRUE(files.close(1));
        // The file is created but stays empty, without even a line ending.
        EXPECT_EQ(testing::readBytes(path("n")), "");
        // One overflow comes from the display and one from the file channel.
        EXPECT_EQ(errors, (std::vector<int>{kOverflow, kOverflow})) << value;
    }
    EXPECT_TRUE(testing::pixelsOfColour(display, kWhite).empty());
}

struct ReadCase {
    const char* field;
    int value;  // kept from before on an error
    int error;  // 0 for none
};

TEST_F(NumberTest, AFieldReadsAsTheDecimalNumberItStartsWithRoundedToEven)
{
    // No case reads as 999, so finding it afterwards shows that a failed read left the variable
    // alone.
    constexpr int kBefore = 999;
    // Rounding comes before the range check: 32767.5 ties to the even 32768 and overflows, while
    // -32768.5 ties to -32768 and fits. Reading stops at the first character that is no part of a
    // decimal number, so "1e3" gives 1 and "0x10" gives 0.
    const ReadCase cases[] = {
        {"0x10", 0, 0},      {"0X1A", 0, 0},     {"inf", 0, 0},          {"-inf", 0, 0},
        {"infinity", 0, 0},  {"nan", 0, 0},      {"1e3", 1, 0},          {"1E3", 1, 0},
        {" 37 ", 37, 0},     {"-5", -5, 0},      {"+7", 7, 0},           {"\t9", 9, 0},
        {"2.5", 2, 0},       {"3.5", 4, 0},      {"-2.5", -2, 0},        {"2.6", 3, 0},
        {"12abc", 12, 0},    {"", 0, 0},         {"-", 0, 0},            {".", 0, 0},
        {".5", 0, 0},        {".6", 1, 0},       {"5.", 5, 0},           {"007", 7, 0},
        {"32767", 32767, 0}, {"32767.4", 32767, 0}, {"-32768.4", -32768, 0}, {"-32768.5", -32768, 0},
        {"32767.5", kBefore, kOverflow},  {"32768", kBefore, kOverflow},
        {"-32768.6", kBefore, kOverflow}, {"99999999999999999999", kBefore, kOverflow},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        errors.clear();
        testing::writeBytes(path("n"), std::string(c.field) + "\r\n");
        ASSERT_TRUE(files.open(path("n"), 1, FileMode::Input));
        int value = kBefore;
        EXPECT_EQ(files.readNumber(1, value), c.error == 0);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(errors, c.error == 0 ? std::vector<int>{} : std::vector<int>{c.error});
        ASSERT_TRUE(files.close(1));
    }
    // The file channel splits fields at spaces; the number itself skips blanks too.
    EXPECT_EQ(parseNumber("  \t-3.5x"), std::optional<int>{-4});
}

TEST_F(NumberTest, AFractionalCellNumberInASaveFileIsRounded)
{
    // Ties go to the even neighbour, 40.5 to 40 but 41.5 to 42; the others go to the nearest.
    const std::pair<const char*, int> cells[] = {{" 40.5 ", 40}, {" 41.5 ", 42}, {" 12.6 ", 13}, {" 12.4 ", 12}};
    for (const auto& [line, cell] : cells) {
        testing::writeBytes(path("xword11.sav"), testing::gridRecord({{1, 'A'}}) + "\r\n" + line + "\r\n");
        ASSERT_TRUE(files.open(path("xword11.sav"), 1, FileMode::Input));
        std::string record;
        int value = 0;
        // The grid record has to be read first, as the cell number is on the line after it.
        ASSERT_TRUE(files.readLine(1, record));
        ASSERT_TRUE(files.readNumber(1, value));
        EXPECT_EQ(value, cell) << line;
        ASSERT_TRUE(files.close(1));
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace xword::screen
