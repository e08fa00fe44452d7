// The last screen stays until a key: presses on the picture and lock states
// before it are passed over, a quit request ends the wait too, and the
// wait costs no time of its own.

#include <gtest/gtest.h>

#include "platform/headless/headless_host.hpp"
#include "screen/last_screen.hpp"

namespace xword {
namespace {

using screen::HostInput;
using screen::HostInputCode;

const HostInput kPress{.code = HostInputCode::PointerPress, .xPx = 10, .yPx = 20};
const HostInput kLocks{.code = HostInputCode::LockStates, .numLock = true};
const HostInput kF1{.code = HostInputCode::F1};
const HostInput kLetter{.code = HostInputCode::Character, .character = 'q'};

TEST(LastScreen, PressesAndLockStatesAreNoKeys)
{
    platform::HeadlessHost host({kPress, kLocks, kPress, kF1, kLetter});
    screen::keepLastScreenUntilKey(host);
    // Taken up to the key, and no further.
    EXPECT_EQ(host.keysTaken(), 4u);
    EXPECT_EQ(host.keysLeft(), 1u);
}

TEST(LastScreen, AKeyThatComesDuringTheWaitEndsIt)
{
    platform::HeadlessHost host;
    host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    int waits = 0;
    host.onWait = [&](screen::TimePoint deadline, screen::Wake wake) {
        ++waits;
        EXPECT_EQ(deadline, screen::TimePoint::max());
        EXPECT_EQ(wake, screen::Wake::OnInput);
        host.push(waits == 1 ? kPress : kLetter);
    };
    screen::keepLastScreenUntilKey(host);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(host.keysTaken(), 2u);
}

TEST(LastScreen, AQuitRequestEndsTheWait)
{
    platform::HeadlessHost host({kPress});
    screen::keepLastScreenUntilKey(host);
    // The press was taken; then the script was over, which reads as a quit.
    EXPECT_EQ(host.keysTaken(), 1u);
    EXPECT_TRUE(host.quitRequested());
}

}  // namespace
}  // namespace xword
