/*
 * Checks that glyph 219 has all eight pixels set in each of its 16 rows.
 */
#include <gtest/gtest.h>

#include "screen/font.hpp"

TEST(Font, FullBlockIsSolid)
{
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(xword::screen::glyphRow(219, row), 0xFF);
}
