#pragma once
// The game's entry point, independent of the host it runs on.

#include <cstdint>

#include "screen/file_channel.hpp"
#include "screen/host.hpp"

namespace xword::flow {

struct RunOptions {
    // The keyboard status byte to start from: Num Lock and Caps Lock as the
    // machine's keyboard has them, or as a headless run chooses.
    std::uint8_t initialStatusByte = 0;
    // The file system the save goes through; the machine's own when null.
    screen::FileSystem* fileSystem = nullptr;
};

struct RunEnd {
    int exitCode = 0;
    // The keyboard status byte the program leaves behind, as a PC keeps it
    // after the program; the game puts back the lock states it changed.
    std::uint8_t statusByte = 0;
};

// Runs the game from its title screen to its end.
RunEnd runGame(screen::Host& host, const RunOptions& options = {});

}  // namespace xword::flow
