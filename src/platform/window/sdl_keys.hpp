#pragma once
// The window's keyboard events as key presses for the game.

#include <cstdint>
#include <deque>

#include "screen/host.hpp"

union SDL_Event;

namespace xword::platform {

// Turns the window's keyboard events into key presses for the game, one per
// host key press.
//
// Printable keys are taken from the text events, so the desktop's keyboard
// layout decides what a key types; keys with a name of their own (cursor,
// function and keypad keys, Esc, Enter, ...) are taken from their key-down
// events. The text event a named key also produces (a keypad digit types
// its digit) is dropped, and so is everything pressed with Ctrl, Alt or the
// system key held. A letter key that gives no text, or none the code page
// has (after a dead key it does not combine with, or combines into a letter
// the code page lacks), types the letter the layout puts on the key.
class SdlKeyTranslator {
public:
    // Appends the key presses that `event` gives to `keys`.
    void translate(const SDL_Event& event, std::deque<screen::HostInput>& keys);

private:
    void keyDown(const SDL_Event& event, std::deque<screen::HostInput>& keys);
    // Types the letter of the last key down if no text came for it.
    void typeMissingLetter(std::deque<screen::HostInput>& keys);

    // The last key down gave its key already, or gave nothing on purpose,
    // so the text it produces is not a second key.
    bool textConsumed_ = false;
    // Shift was held on the last key down, whose text may follow.
    bool shift_ = false;
    // The letter of the last key down, in code page 437, until its text
    // comes; 0 for a key that is not a letter or whose text came.
    std::uint8_t letterWithoutText_ = 0;
    int letterScancode_ = 0;
};

}  // namespace xword::platform
