/*
 * Drains the queued input, then sleeps until more comes, ending at a key or quit request.
 */
#include "screen/last_screen.hpp"

namespace xword::screen {

namespace {

bool isKey(const HostInput& input)
{
    return input.code != HostInputCode::PointerPress && input.code != HostInputCode::LockStates;
}

}  // namespace

void keepLastScreenUntilKey(Host& host)
{
    for (;;) {
        // Checked again after each wait, because a quit request ends a wait too.
        if (host.quitRequested())
            return;
        while (const std::optional<HostInput> input = host.takeInput()) {
            if (isKey(*input))
                return;
        }
        host.wait(TimePoint::max(), Wake::OnInput);
    }
}

}  // namespace xword::screen
