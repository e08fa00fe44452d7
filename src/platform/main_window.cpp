// xword11: the game in a desktop window.

#include <cstdint>
#include <cstdio>

#include "flow/run.hpp"
#include "platform/sdl_host.hpp"
#include "screen/keyboard.hpp"

int main()
{
    xword::platform::SdlHostResult opened = xword::platform::createSdlHost();
    if (!opened.host) {
        std::fprintf(stderr, "xword11: %s\n", opened.error.c_str());
        return 1;
    }
    xword::platform::SdlHost& host = *opened.host;
    // The game's keyboard status byte starts from the keyboard's own locks.
    const xword::platform::KeyboardLocks locks = host.keyboardLocks();
    const xword::flow::RunOptions options{
        .initialStatusByte = static_cast<std::uint8_t>((locks.numLock ? xword::screen::kNumLockBit : 0) |
                                                       (locks.capsLock ? xword::screen::kCapsLockBit : 0)),
    };
    const int exitCode = xword::flow::runGame(host, options).exitCode;
    host.keepLastScreenUntilKey();
    return exitCode;
}
