/*
 * Maps error numbers to fixed texts and routes a reported failure to the installed handler or,
 * with none installed, to standard error and then the program-end callback. Both routes yield
 * false if control comes back.
 */
#include "screen/error_trap.hpp"

#include <cstdio>

namespace xword::screen {

std::string_view errorText(int number)
{
    switch (number) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kBadFileNameOrNumber: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kBadFileMode: return "Bad file mode";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIoError: return "Device I/O error";
    case kDiskFull: return "Disk full";
    case kInputPastEndOfFile: return "Input past end of file";
    case kBadFileName: return "Bad file name";
    case kPermissionDenied: return "Permission denied";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Unprintable error";
    }
}

bool ErrorTrap::fail(int number)
{
    if (handler_) {
        handler_(number);
        return false;
    }
    const std::string_view text = errorText(number);
    // The precision argument bounds the output, since a string_view does not promise a terminating
    // NUL. Number 53 prints "xword11: File not found (error 53)".
    std::fprintf(stderr, "xword11: %.*s (error %d)\n", static_cast<int>(text.size()), text.data(), number);
    if (programEnd_)
        programEnd_(1);
    return false;
}

}  // namespace xword::screen
