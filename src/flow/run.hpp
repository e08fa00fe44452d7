#pragma once
// The game's entry point, independent of the host it runs on.

#include <cstdint>
#include <optional>

#include "screen/host.hpp"

namespace xword::flow {

struct RunOptions {
    // The keyboard status byte to start from; by default it is made from the
    // host's Num Lock and Caps Lock.
    std::optional<std::uint8_t> initialStatusByte;
};

// Runs the game from its title screen to its end and returns the exit code.
int runGame(screen::Host& host, const RunOptions& options = {});

}  // namespace xword::flow
