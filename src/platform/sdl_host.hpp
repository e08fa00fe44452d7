#pragma once
// The window host: the game's screen in a desktop window, its keys from the
// desktop's keyboard.

#include <deque>
#include <memory>
#include <string>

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
// system key held.
class SdlKeyTranslator {
public:
    // Appends the key presses that `event` gives to `keys`.
    void translate(const SDL_Event& event, std::deque<screen::HostKey>& keys);

private:
    // The last key down gave its key already, or gave nothing on purpose,
    // so the text it produces is not a second key.
    bool textConsumed_ = false;
    // Shift was held on the last key down, whose text may follow.
    bool shift_ = false;
};

struct SdlHostResult {
    std::unique_ptr<screen::Host> host;
    std::string error;  // one line, set when there is no host
};

// Opens the game's window, or says in one line why there is no display to
// open it on.
SdlHostResult createSdlHost();

}  // namespace xword::platform
