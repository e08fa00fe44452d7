#include "flow/run.hpp"

#include "flow/game.hpp"
#include "screen/pc.hpp"

namespace xword::flow {

int runGame(screen::Host& host, const RunOptions& options)
{
    screen::Pc pc(host);
    if (options.initialStatusByte) {
        pc.keyboard.setStatusByte(*options.initialStatusByte);
    } else {
        const screen::HostLocks locks = host.initialLocks();
        pc.keyboard.setStatusByte(static_cast<std::uint8_t>((locks.numLock ? screen::kNumLockBit : 0) |
                                                            (locks.capsLock ? screen::kCapsLockBit : 0)));
    }
    Game game(pc);
    try {
        game.run();
    } catch (const screen::ProgramEnd& end) {
        pc.presentIfChanged();
        return end.exitCode;
    }
}

}  // namespace xword::flow
