#include "flow/run.hpp"

#include <array>

namespace xword::flow {

// Placeholder until the game itself lands: shows a grey screen and ends on Esc.
int runGame(screen::Host& host, const RunOptions&)
{
    static std::array<std::uint8_t, 640 * 480> pixels{};
    pixels.fill(7);
    host.present({640, 480, pixels});
    for (;;) {
        while (auto key = host.takeKey()) {
            if (key->code == screen::HostKeyCode::Escape)
                return 0;
        }
        if (host.quitRequested())
            return 0;
        host.waitForInput(std::chrono::milliseconds(50));
    }
}

}  // namespace xword::flow
