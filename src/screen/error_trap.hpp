#pragma once
// Failures of the emulated PC's services and the error trap that absorbs them.
//
// Every service that can fail reports through ErrorTrap::fail(). Once the trap
// is armed, the failure's number goes to the handler and the service returns
// at once with no further effect: nothing throws across the game's steps.
// Before it is armed, a failure prints its text on standard error and ends
// the program with exit code 1, in the way the trap's owner gave it.

#include <functional>
#include <string_view>

namespace xword::screen {

enum ErrorNumber : int {
    kIllegalFunctionCall = 5,
    kOverflow = 6,
    kSubscriptOutOfRange = 9,
    kBadFileNameOrNumber = 52,
    kFileNotFound = 53,
    kBadFileMode = 54,
    kFileAlreadyOpen = 55,
    kDeviceIoError = 57,
    kDiskFull = 61,
    kInputPastEndOfFile = 62,
    kBadFileName = 64,
    kPermissionDenied = 70,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
};

// The player-facing text of an error number.
std::string_view errorText(int number);

class ErrorTrap {
public:
    // From now on failures go to the handler instead of ending the program.
    void arm(std::function<void(int)> handler) { handler_ = std::move(handler); }
    bool armed() const { return static_cast<bool>(handler_); }

    // How a failure before the trap is armed ends the program: `end` is
    // called with the exit code and does not return. A trap given no end
    // only prints the failure and lets the service return.
    void setProgramEnd(std::function<void(int exitCode)> end) { programEnd_ = std::move(end); }

    // Reports a failure and returns false, so that services can write
    // `return trap.fail(kIllegalFunctionCall);`.
    bool fail(int number);

private:
    std::function<void(int)> handler_;
    std::function<void(int)> programEnd_;
};

}  // namespace xword::screen
