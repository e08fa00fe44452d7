#pragma once
// Runs the game in-process on the headless host and keeps it for inspection.
//
// Every run begins with the title screen, which takes the first key. By
// default GameHarness hands it a title key (Enter) of its own, so the keys a
// test gives start at play, on the board; Start::AtTitle hands the test's
// first key to the title screen instead (Esc there goes to the closing
// screens).
//
// The game's last screens (the closing screens, then the text mode) cover the
// board. To look at the board as it was during play, use screenAtKey: the
// screen as it stood each time the game took a scripted key; screenAtKey.back()
// is the screen when the game took its last key (for a script ending in Esc,
// the board at the moment play ended).
//
// When the keys run out, the host asks the game to quit, as a closed window
// would; host.setScriptEnd(platform::ScriptEnd::MoreToCome) leaves it to the
// test to push more keys from the host's hooks instead.

#include <deque>
#include <memory>
#include <vector>

#include "flow/game.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/host_keys.hpp"

namespace xword::testing {

enum class Start { AtPlay, AtTitle };

inline std::vector<screen::HostInput> withStart(std::vector<screen::HostInput> keys, Start start)
{
    if (start == Start::AtPlay)
        keys.insert(keys.begin(), screen::HostInput{screen::HostInputCode::Enter, 0, false, false, false});
    return keys;
}

// Runs the game from the title screen to the end; returns the exit code.
inline int runToEnd(flow::Game& game)
{
    try {
        game.run();
    } catch (const screen::ProgramEnd& end) {
        return end.exitCode;
    }
    return -1;
}

struct GameHarness {
    explicit GameHarness(std::vector<screen::HostInput> keys = {}, Start start = Start::AtPlay)
        : host(withStart(std::move(keys), start))
    {
        host.onKeyTaken = [this](std::size_t) { screenAtKey.emplace_back(pc.display); };
    }

    int run() { return runToEnd(game); }

    platform::HeadlessHost host;
    screen::Pc pc{host};
    flow::Game game{pc};
    std::deque<screen::Display> screenAtKey;
};

}  // namespace xword::testing
