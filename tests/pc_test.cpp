// The emulated PC: when a key read waits, and how a failure ends the
// program before the error trap is armed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/pc.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/host_keys.hpp"

namespace xword::screen {
namespace {

// One case: what is done between two reads of a keyboard with no key pressed, and whether the
// second read then blocks.
struct BetweenReads {
    const char* what;
    std::function<void(Pc&)> between;
    bool secondReadWaits;
};

TEST(Pc, AReadFindingNoKeyWaitsForOneOnlyWhenNothingHappenedSinceTheLastRead)
{
    const BetweenReads cases[] = {
        {"nothing", [](Pc&) {}, true},
        {"a point drawn", [](Pc& pc) { pc.display.plotPoint({5, 5}, kWhite); }, false},
        {"a counting loop", [](Pc& pc) { pc.waitSteps(1); }, false},
    };
    for (const BetweenReads& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HeadlessHost host;
        host.setScriptEnd(platform::ScriptEnd::MoreToCome);
        Pc pc(host);
        int keyWaits = 0;
        // Other kinds of wait are passed over, so the counting loop cannot be mistaken for a read
        // that waits for a key.
        host.onWait = [&](TimePoint deadline, Wake wake) {
            if (wake != Wake::OnInput)
                return;
            ++keyWaits;
            // A wait for a key has no time limit.
            EXPECT_EQ(deadline, TimePoint::max());
            // The key arrives during the wait, which is what lets the blocked read return "\r"
            // instead of "".
            host.push(testing::key(HostInputCode::Enter));
        };
        // The first read on a new Pc returns at once, so the count checked below belongs to the
        // second read alone.
        EXPECT_EQ(pc.keyboard.readKey(), "");
        c.between(pc);
        EXPECT_EQ(pc.keyboard.readKey(), c.secondReadWaits ? "\r" : "");
        EXPECT_EQ(keyWaits, c.secondReadWaits ? 1 : 0);
    }
}

struct EarlyFailure {
    const char* what;
    std::function<void(Pc&)> fail;
    // The whole of stderr, newline included, as it is compared exactly.
    const char* message;
};

TEST(Pc, AFailureBeforeTheTrapIsArmedIsPrintedAndEndsTheProgramWithCodeOne)
{
    const EarlyFailure failures[] = {
        {"text row 0", [](Pc& pc) { pc.display.setTextPosition(0, 1); },
         "xword11: Illegal function call (error 5)\n"},
        {"reading a file that is not there",
         [](Pc& pc) { pc.files.open("no such file here", 1, FileMode::Input); },
         "xword11: File not found (error 53)\n"},
    };
    for (const EarlyFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        platform::HeadlessHost host;
        Pc pc(host);
        ::testing::internal::CaptureStderr();
        // Stays -1 if no ProgramEnd is thrown, which then fails the check for 1.
        int exitCode = -1;
        try {
            failure.fail(pc);
        } catch (const ProgramEnd& end) {
            exitCode = end.exitCode;
        }
        // This also ends the capture, which must happen before the next case starts another.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), failure.message);
        EXPECT_EQ(exitCode, 1) << "the failure did not end the program with exit code 1";
    }
}

TEST(Pc, AFailureOnceTheTrapIsArmedGoesToItsHandlerAndPrintsNothing)
{
    platform::HeadlessHost host;
    Pc pc(host);
    int number = 0;
    pc.trap.arm([&number](int failed) { number = failed; });
    ::testing::internal::CaptureStderr();
    // The same failing call as in the unarmed test, but here it returns false to its caller
    // instead of throwing ProgramEnd.
    EXPECT_FALSE(pc.display.setTextPosition(0, 1));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(number, kIllegalFunctionCall);
}

}  // namespace
}  // namespace xword::screen
