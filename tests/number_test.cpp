// The game's numbers: the same text on the screen and in the save file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/display.hpp"
#include "screen/file_channel.hpp"
#include "support/pixels.hpp"
#include "support/save_files.hpp"

namespace xword::screen {
namespace {

namespace fs = std::filesystem;

class NumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = fs::temp_directory_path() / ("xword-numbers-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        trap.arm([this](int number) { errors.push_back(number); });
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string path(const char* name) const { return (directory / name).string(); }

    fs::path directory;
    ErrorTrap trap;
    Display display{trap};
    FileChannel files{trap};
    std::vector<int> errors;
};

struct FormatCase {
    int value;
    const char* text;
};

TEST_F(NumberTest, TheScreenAndTheSaveFileShowTheSameText)
{
    const FormatCase cases[] = {
        {37, " 37 "}, {-5, "-5 "}, {0, " 0 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const FormatCase& c : cases) {
        const std::string text = c.text;
        display.setTextPosition(1, 1);
        ASSERT_TRUE(display.printNumber(c.value)) << c.value;
        EXPECT_EQ(testing::textAt(display, 1, 1, static_cast<int>(text.size()), kWhite), text);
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
        EXPECT_EQ(display.textColumn(), 1);
        ASSERT_TRUE(files.open(path("n"), 1, FileMode::Output));
        EXPECT_FALSE(files.writeNumberLine(1, value)) << value;
        ASSERT_TRUE(files.close(1));
        EXPECT_EQ(testing::readBytes(path("n")), "");
        EXPECT_EQ(errors, (std::vector<int>{kOverflow, kOverflow})) << value;
    }
    EXPECT_TRUE(testing::pixelsOfColour(display, kWhite).empty());
}

}  // namespace
}  // namespace xword::screen
