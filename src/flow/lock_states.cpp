#include "flow/lock_states.hpp"

namespace xword::flow {

// Each change is a read of the whole status byte and a write of the whole
// byte with only the one bit changed.
void LockStates::setLockStates()
{
    std::uint8_t status = keyboard_.statusByte();
    if (status & screen::kNumLockBit) {
        numLockChanged_ = true;
        keyboard_.setStatusByte(status ^ screen::kNumLockBit);
    }
    status = keyboard_.statusByte();
    if (!(status & screen::kCapsLockBit)) {
        capsLockChanged_ = true;
        keyboard_.setStatusByte(status | screen::kCapsLockBit);
    }
}

void LockStates::restoreLockStates()
{
    if (numLockChanged_)
        keyboard_.setStatusByte(keyboard_.statusByte() ^ screen::kNumLockBit);
    if (capsLockChanged_)
        keyboard_.setStatusByte(keyboard_.statusByte() ^ screen::kCapsLockBit);
}

}  // namespace xword::flow
