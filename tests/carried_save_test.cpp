// A save file brought to the page: taken when the game reads it as its saved
// game and it is shaped as the game writes one; refused when it is larger
// than the game reads, or is no save of this game.

#include <gtest/gtest.h>

#include <string>

#include "platform/web/carried_save.hpp"
#include "support/save_files.hpp"

namespace xword::platform {
namespace {

TEST(CarriedSave, TakenAsTheGameReadsItRefusedOtherwise)
{
    const std::string save = testing::saveFileBytes({{1, 'A'}, {125, 'Z'}}, 37);
    const struct {
        const char* named;
        std::string bytes;
        CarriedSave check;
    } cases[] = {
        {"a save of A and Z", save, CarriedSave::Save},
        {"a save of an empty grid", testing::saveFileBytes({}, 1), CarriedSave::Save},
        {"a short grid record, read as the window reads it", "ABC\r\n 2 \r\n", CarriedSave::Save},
        {"a save with bytes after it, 64 KiB in all", save + std::string(64 * 1024 - save.size(), 'x'),
         CarriedSave::Save},
        {"one byte over 64 KiB", save + std::string(64 * 1024 + 1 - save.size(), 'x'), CarriedSave::TooLarge},
        {"an empty file", "", CarriedSave::NotASave},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), CarriedSave::NotASave},
        {"a text", "Dear Ann,\r\n 1 \r\n", CarriedSave::NotASave},
        {"lower-case letters", testing::saveFileBytes({{1, 'a'}}, 1), CarriedSave::NotASave},
        {"the cursor on cell 0", testing::saveFileBytes({{1, 'A'}}, 0), CarriedSave::NotASave},
        {"the cursor on cell 126", testing::saveFileBytes({{1, 'A'}}, 126), CarriedSave::NotASave},
        {"no line 2", testing::gridRecord({{1, 'A'}}) + "\r\n", CarriedSave::NotASave},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkCarriedSave(c.bytes), c.check) << c.named;
}

}  // namespace
}  // namespace xword::platform
