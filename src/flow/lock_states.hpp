#pragma once
// Num Lock off and Caps Lock on for the time of play, undone on the way out.
// Only the game's own keyboard status byte changes; a lock that was already
// as play wants it is never touched.

#include "screen/keyboard.hpp"

namespace xword::flow {

class LockStates {
public:
    explicit LockStates(screen::Keyboard& keyboard)
        : keyboard_(keyboard)
    {
    }

    // Switches Num Lock off and Caps Lock on, remembering each change.
    void setLockStates();
    // Inverts what setLockStates changed.
    void restoreLockStates();

    bool numLockChanged() const { return numLockChanged_; }
    bool capsLockChanged() const { return capsLockChanged_; }

private:
    screen::Keyboard& keyboard_;
    bool numLockChanged_ = false;
    bool capsLockChanged_ = false;
};

}  // namespace xword::flow
