// The tests' own ground: the fresh directory each test runs in, and whole
// screens that differ written out for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_reader.hpp"
#include "support/process.hpp"
#include "support/screen_match.hpp"

namespace xword::testing {
namespace {

TEST(TestDirectory, EachTestStartsInAnEmptyDirectoryOfItsOwn)
{
    // Read before the body does anything else, so the change of directory must already have
    // happened when a test body starts.
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_NE(here, launchDirectory());
    EXPECT_TRUE(std::filesystem::is_empty(here));
}

TEST(ScreenMatch, DifferingScreensAreWrittenOutAndNamed)
{
    const std::vector<std::uint8_t> expected(640 * 480, 7);
    std::vector<std::uint8_t> actual = expected;
    // Screens are stored row by row, 640 pixels each, so this index is column 5 of row 2, both
    // counted from 0, as the message below reports it.
    actual[640 * 2 + 5] = 4;
    EXPECT_TRUE(sameScreen(expected, expected));

    const ::testing::AssertionResult result = sameScreen(actual, expected);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("1 pixels differ, the first at (5, 2): 4 where 7 was expected"), std::string::npos)
        << message;
    const std::size_t see = message.find("see ");
    ASSERT_NE(see, std::string::npos) << message;
    // The message ends in "see <expected> and <actual>": the first path lies between the two
    // words, the second runs to the end of the message, so text added after it would break this.
    const std::string expectedPng = message.substr(see + 4, message.find(" and ", see) - see - 4);
    const std::string actualPng = message.substr(message.find(" and ", see) + 5);
    const auto expectedImage = readPng(expectedPng);
    const auto actualImage = readPng(actualPng);
    ASSERT_TRUE(expectedImage && actualImage) << message;
    // The files hold RGB, so pixel values 4 and 7 come back as red and light grey. This also
    // proves the order in which the two paths are named.
    EXPECT_EQ(actualImage->at(5, 2), 0xAA0000u);
    EXPECT_EQ(expectedImage->at(5, 2), 0xAAAAAAu);
    // Reached only if the assertions above hold; after a failed ASSERT the pictures stay on disk.
    std::filesystem::remove(expectedPng);
    std::filesystem::remove(actualPng);
}

}  // namespace
}  // namespace xword::testing
