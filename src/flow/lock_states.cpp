// Num Lock off and Caps Lock on for the time of play, undone on the way out.

#include "flow/game.hpp"

namespace xword::flow {

// Each change is a read of the whole status byte and a write of the whole
// byte with only the one bit changed.
void Game::setLockStates()
{
    std::uint8_t status = keyboard.statusByte();
    if (status & screen::kNumLockBit) {
        numLockChanged = 1;
        keyboard.setStatusByte(status ^ screen::kNumLockBit);
    }
    status = keyboard.statusByte();
    if (!(status & screen::kCapsLockBit)) {
        capsLockChanged = 1;
        keyboard.setStatusByte(status | screen::kCapsLockBit);
    }
}

// Inverts what setLockStates changed; a lock it did not change is never touched.
void Game::restoreLockStates()
{
    if (numLockChanged == 1)
        keyboard.setStatusByte(keyboard.statusByte() ^ screen::kNumLockBit);
    if (capsLockChanged == 1)
        keyboard.setStatusByte(keyboard.statusByte() ^ screen::kCapsLockBit);
}

}  // namespace xword::flow
