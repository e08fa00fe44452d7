// The emulated PC: how a failure ends the program before the error trap is
// armed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/pc.hpp"
#include "platform/headless_host.hpp"

namespace xword::screen {
namespace {

struct EarlyFailure {
    const char* what;
    std::function<void(Pc&)> fail;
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
        int exitCode = -1;
        try {
            failure.fail(pc);
        } catch (const ProgramEnd& end) {
            exitCode = end.exitCode;
        }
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
    EXPECT_FALSE(pc.display.setTextPosition(0, 1));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(number, kIllegalFunctionCall);
}

}  // namespace
}  // namespace xword::screen
