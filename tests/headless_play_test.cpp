// Playing through the headless runner: the screens it writes are the game's.

#include <gtest/gtest.h>

#include "support/png_reader.hpp"
#include "support/process.hpp"

namespace xword {
namespace {

using testing::readPng;
using testing::runProcess;
using testing::TemporaryDirectory;

constexpr std::uint32_t kBluePx = 0x0000AA;
constexpr std::uint32_t kRedPx = 0xAA0000;

TEST(HeadlessPlay, LettersAndArrowsShowOnTheBoard)
{
    TemporaryDirectory directory;
    // The leading Space leaves the title screen (or erases an empty cell).
    const auto result = runProcess(XWORD_HEADLESS_BINARY, {"--dir", directory.path().string(), "--out", "out", "--keys",
                                                           "SPACE a RIGHT b UP ESC"},
                                   directory.path());
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // The screen just before Esc was read.
    const auto image = readPng(directory.path() / "out" / "0006.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->at(72, 88), kBluePx);   // the A of cell 1, typed as "a"
    EXPECT_EQ(image->at(96, 88), kBluePx);   // the B of cell 2
    EXPECT_EQ(image->at(93, 343), kRedPx);   // the cursor under cell 119, up from cell 2
    EXPECT_EQ(image->at(105, 344), kRedPx);
    EXPECT_NE(image->at(93, 90), kRedPx);    // and no longer under cell 2
}

}  // namespace
}  // namespace xword
