#pragma once
// The program's last screen, kept on display after the game has ended.

#include "screen/host.hpp"

namespace xword::screen {

// Keeps the host's last frame on display until a key is pressed, which it
// takes, or a quit request comes (the window closed, SIGINT, SIGTERM).
// Presses on the picture and lock states are no keys here: they are taken
// and passed over. Waits without using the CPU.
void keepLastScreenUntilKey(Host& host);

}  // namespace xword::screen
