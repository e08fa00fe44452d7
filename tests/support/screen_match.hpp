/*
 * Turns two pixel buffers, one byte a pixel and row by row, into a gtest assertion result. Equal
 * buffers succeed at once; differing sizes fail before any indexing, and otherwise one pass counts
 * the differences. The pictures are written last, so the failure still carries the pixel counts
 * when writing them does not succeed.
 */
#pragma once
// Whole screens compared pixel for pixel. When two screens differ, both are
// written out as PNGs, named in the failure, so that a person can look at
// them: screen-failures/<test>-<n>-expected.png and -actual.png in the
// directory the tests were started from.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/png_writer.hpp"
#include "screen/display.hpp"
#include "support/process.hpp"

namespace xword::testing {

inline ::testing::AssertionResult sameScreen(const std::vector<std::uint8_t>& actual,
                                             const std::vector<std::uint8_t>& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    const int width = screen::kScreenWidthPx;
    // Equal sizes keep the loop below in bounds, and whole rows make the height exact.
    if (actual.size() != expected.size() || actual.size() % width != 0)
        return failure << "the screens have " << actual.size() << " and " << expected.size() << " pixels";
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // The count rises only on a difference, so `first` is set once.
        if (actual[i] != expected[i] && differing++ == 0)
            first = i;
    }
    // With a width of 640, index 1285 is (5, 2). int{} prints a number, not a character.
    failure << differing << " pixels differ, the first at (" << first % width << ", " << first / width << "): "
            << int{actual[first]} << " where " << int{expected[first]} << " was expected";

    // Shared by all tests in the process, so numbers run on from test to test.
    static int written = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "screen";
    // Parameterized test names contain '/', which would split the file name into directories.
    for (char& c : name)
        if (c == '/')
            c = '_';
    // The test's own current directory is removed when it ends.
    const std::filesystem::path directory = launchDirectory() / "screen-failures";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::string stem = (directory / (name + "-" + std::to_string(++written))).string();
    const int height = static_cast<int>(actual.size()) / width;
    const bool wrote = platform::writePng({width, height, expected}, stem + "-expected.png") &&
                       platform::writePng({width, height, actual}, stem + "-actual.png");
    if (wrote)
        failure << "; see " << stem << "-expected.png and " << stem << "-actual.png";
    return failure;
}

}  // namespace xword::testing
