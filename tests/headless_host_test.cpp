/*
 * Drives the headless host directly, with no game behind it. Inputs given at construction or
 * pushed later come out through takeInput, presented frames are kept for inspection, and a
 * simulated clock moves by waits or by letTimePass. Callbacks record what happens on the way. Much
 * of the checking is about when quitRequested turns true: after a take that finds the script
 * empty, after a wait that nothing can end, or on request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/headless/headless_host.hpp"
#include "support/host_keys.hpp"

namespace {

using namespace std::chrono_literals;
using xword::platform::HeadlessHost;
using xword::platform::ScriptEnd;
using xword::screen::HostInput;
using xword::screen::HostInputCode;
using xword::screen::TimePoint;
using xword::screen::Wake;

TEST(HeadlessHost, KeepsTheLastFrameAndShowsEachKeyWithTheScreenBeforeIt)
{
    HeadlessHost host({HostInput{.code = HostInputCode::Escape}, HostInput{.code = HostInputCode::Up}});
    std::vector<int> heights;
    std::vector<std::uint8_t> colourAtKey;
    host.onPresent = [&](const xword::screen::Frame& frame) { heights.push_back(frame.heightPx); };
    host.onKeyTaken = [&](std::size_t index) {
        // The index counts from 0 and is compared before the push, so it equals the number of keys
        // seen so far.
        EXPECT_EQ(index, colourAtKey.size());
        colourAtKey.push_back(host.lastFrame().at(5, 5));
    };
    const std::vector<std::uint8_t> blue(640 * 480, 1), green(640 * 480, 2), red(640 * 400, 4);

    host.present({640, 480, blue});
    EXPECT_EQ(xword::testing::describe(std::vector{*host.takeInput()}), "Escape");
    host.present({640, 480, green});
    // Replaces green before a key is taken, so Up is paired with red and the colours are 1 and 4,
    // without 2.
    host.present({640, 400, red});
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(xword::testing::describe(std::vector{*host.takeInput()}), "Up");
    EXPECT_FALSE(host.quitRequested()) << "the last key is not a quit request yet";
    EXPECT_FALSE(host.takeInput());
    EXPECT_TRUE(host.quitRequested());
    host.push(HostInput{.code = HostInputCode::Tab});
    EXPECT_FALSE(host.quitRequested()) << "the script goes on";

    EXPECT_EQ(colourAtKey, (std::vector<std::uint8_t>{1, 4}));
    EXPECT_EQ(heights, (std::vector{480, 480, 400}));
    EXPECT_EQ(host.presentCount(), 3);
    EXPECT_EQ(host.lastFrame().heightPx, 400);
    EXPECT_EQ(host.lastFrame().at(639, 399), 4);
    EXPECT_EQ(host.keysTaken(), 2u);
}

TEST(HeadlessHost, TimePassesOnlyInWaitsForADeadline)
{
    // The one input is never taken: it ends the wait for input at once and keeps the script from
    // running out.
    HeadlessHost host({HostInput{}});
    std::vector<std::pair<TimePoint, Wake>> waits;
    host.onWait = [&](TimePoint deadline, Wake wake) { waits.emplace_back(deadline, wake); };
    const TimePoint start = host.now();

    host.wait(start + 160ms, Wake::Never);
    EXPECT_EQ(host.now(), start + 160ms);
    host.wait(start + 100ms, Wake::Never);
    EXPECT_EQ(host.now(), start + 160ms) << "the clock never goes back";
    host.wait(TimePoint::max(), Wake::OnInput);
    EXPECT_EQ(host.now(), start + 160ms) << "a key is waiting: the wait returns at once";
    host.letTimePass(5ms);
    EXPECT_EQ(host.now(), start + 165ms);
    EXPECT_FALSE(host.quitRequested());

    // The callback runs for waits that return at once too, but not for letTimePass.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[0], std::pair(start + 160ms, Wake::Never));
    EXPECT_EQ(waits[2], std::pair(TimePoint::max(), Wake::OnInput));
}

TEST(HeadlessHost, AWaitForAKeyThatCannotComeIsAQuitRequest)
{
    // When the driver pushes keys itself, running out of them is no quit
    // request, but a wait for input that nothing ends is.
    HeadlessHost host;
    host.setScriptEnd(ScriptEnd::MoreToCome);
    EXPECT_FALSE(host.takeInput());
    EXPECT_FALSE(host.quitRequested());
    // Pushes a key from inside the wait, which must then end without a quit request.
    host.onWait = [&host](TimePoint, Wake) { host.push(HostInput{.code = HostInputCode::Enter}); };
    host.wait(TimePoint::max(), Wake::OnInput);
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(xword::testing::describe(std::vector{*host.takeInput()}), "Enter");
    host.onWait = nullptr;
    host.wait(TimePoint::max(), Wake::OnInput);
    EXPECT_TRUE(host.quitRequested());

    HeadlessHost scripted;
    // With no deadline to reach and input not allowed to wake it, this wait could not end
    // otherwise.
    scripted.wait(TimePoint::max(), Wake::Never);
    EXPECT_TRUE(scripted.quitRequested());
}

TEST(HeadlessHost, AQuitRequestEndsEveryWait)
{
    HeadlessHost host;
    const TimePoint start = host.now();
    host.requestQuit();
    EXPECT_TRUE(host.quitRequested());
    host.wait(start + 600ms, Wake::Never);
    // The wait returned without running the clock on to its deadline.
    EXPECT_EQ(host.now(), start);
}

}  // namespace
