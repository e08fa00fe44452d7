#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/headless_host.hpp"
#include "support/host_keys.hpp"
#include "support/png_reader.hpp"
#include "support/process.hpp"

namespace {

using namespace std::chrono_literals;
using xword::platform::HeadlessHost;
using xword::screen::HostKey;
using xword::screen::HostKeyCode;
using xword::testing::readPng;

std::uint32_t pixelOf(const std::filesystem::path& path)
{
    const auto image = readPng(path);
    return image ? image->at(5, 5) : 0xDEADBEEF;
}

TEST(HeadlessHost, WritesTheScreenBeforeEachKeyAndAtTheEnd)
{
    xword::testing::TemporaryDirectory out;
    HeadlessHost host({HostKey{.code = HostKeyCode::Escape}, HostKey{.code = HostKeyCode::Up}}, out.path());
    const std::vector<std::uint8_t> blue(640 * 480, 1), green(640 * 480, 2), red(640 * 400, 4);

    host.present({640, 480, blue});
    EXPECT_EQ(xword::testing::describe(std::vector{*host.takeKey()}), "Escape");
    host.present({640, 480, green});
    host.pause(160ms);
    host.present({640, 400, red});
    host.pause(600ms);
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(xword::testing::describe(std::vector{*host.takeKey()}), "Up");
    EXPECT_FALSE(host.quitRequested()) << "the last key is not a quit request yet";
    EXPECT_FALSE(host.takeKey());
    EXPECT_TRUE(host.quitRequested());
    host.programEnded(0);

    EXPECT_EQ(pixelOf(out.path() / "0001.png"), 0x0000AAu);
    EXPECT_EQ(pixelOf(out.path() / "0002.png"), 0xAA0000u);
    EXPECT_EQ(readPng(out.path() / "0002.png")->heightPx, 400);
    EXPECT_EQ(pixelOf(out.path() / "final.png"), 0xAA0000u);
    EXPECT_FALSE(std::filesystem::exists(out.path() / "0003.png"));
    EXPECT_EQ(host.presentCount(), 3);
    EXPECT_EQ(host.pausedTime(), 760ms);
    EXPECT_EQ(host.lastFrame().heightPx, 400);
    EXPECT_EQ(host.lastFrame().at(639, 399), 4);
    EXPECT_TRUE(host.writeError().empty()) << host.writeError();
}

TEST(HeadlessHost, WaitingWithNoKeysLeftIsAQuitRequest)
{
    HeadlessHost host({});
    EXPECT_FALSE(host.quitRequested());
    host.waitForInput(1s);
    EXPECT_TRUE(host.quitRequested());
}

TEST(HeadlessHost, ReportsFramesPausesAndLocksToTheTest)
{
    HeadlessHost host({});
    host.setInitialLocks({.numLock = true, .capsLock = false});
    std::vector<int> heights;
    std::vector<std::chrono::microseconds> pauses;
    host.onPresent([&](const xword::screen::Frame& frame) { heights.push_back(frame.heightPx); });
    host.onPause([&](std::chrono::microseconds duration) { pauses.push_back(duration); });
    const std::vector<std::uint8_t> pixels(640 * 480, 0);
    host.present({640, 480, pixels});
    host.pause(100us);
    host.present({640, 400, pixels});

    EXPECT_EQ(heights, (std::vector{480, 400}));
    EXPECT_EQ(pauses, (std::vector<std::chrono::microseconds>{100us}));
    EXPECT_TRUE(host.initialLocks().numLock);
    EXPECT_FALSE(host.initialLocks().capsLock);
}

TEST(HeadlessHost, ReportsASnapshotThatCannotBeWritten)
{
    xword::testing::TemporaryDirectory out;
    HeadlessHost host({HostKey{}}, out.path() / "missing");
    const std::vector<std::uint8_t> pixels(640 * 480, 0);
    host.present({640, 480, pixels});
    host.takeKey();
    EXPECT_NE(host.writeError().find("0001.png"), std::string::npos) << host.writeError();
}

}  // namespace
