#pragma once
// The game run in-process on the headless host from a key script, keeping
// what the player saw and the keyboard status byte each time it took a key.

#include <stdexcept>
#include <string_view>
#include <vector>

#include "flow/game.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/key_script.hpp"
#include "support/game_harness.hpp"
#include "support/picture.hpp"

namespace xword::testing {

class ObservedGame {
public:
    explicit ObservedGame(std::string_view script)
        : host(keysOf(script))
    {
        host.onKeyTaken = [this](std::size_t) {
            screens.push_back(Picture::of(host.lastFrame().view()));
            statusBytes.push_back(pc.keyboard.statusByte());
        };
    }

    int run() { return runToEnd(game); }

    // Before key n (from 1) was taken.
    const Picture& screenBeforeKey(std::size_t n) const { return screens.at(n - 1); }
    std::uint8_t statusBeforeKey(std::size_t n) const { return statusBytes.at(n - 1); }
    std::size_t keysTaken() const { return host.keysTaken(); }

private:
    static std::vector<screen::HostInput> keysOf(std::string_view script)
    {
        platform::KeyScript keys = platform::parseKeyScript(script);
        if (!keys.ok())
            throw std::invalid_argument(keys.error);
        return keys.keys;
    }

public:
    platform::HeadlessHost host;
    screen::Pc pc{host};
    flow::Game game{pc};
    std::vector<Picture> screens;
    std::vector<std::uint8_t> statusBytes;
};

}  // namespace xword::testing
