#pragma once
// Runs the game in-process on a ScriptHost and keeps it for inspection.

#include <memory>

#include "flow/game.hpp"
#include "support/script_host.hpp"

namespace xword::testing {

struct GameHarness {
    explicit GameHarness(std::vector<screen::HostKey> keys = {})
        : host(std::move(keys))
    {
    }

    // Runs from the title screen to the end; returns the exit code.
    int run()
    {
        try {
            game.run();
        } catch (const screen::ProgramEnd& end) {
            return end.exitCode;
        }
        return -1;
    }

    ScriptHost host;
    screen::Pc pc{host};
    flow::Game game{pc};
};

}  // namespace xword::testing
