#pragma once
// SDL events made by hand, with the fields SDL's own queue fills in, for
// the tests of the window backend.

#include <SDL.h>

#include <cstring>

namespace xword::testing {

// An event of this type, every other field zero.
inline SDL_Event blankEvent(Uint32 type)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

// A key down or up (SDL_KEYDOWN, SDL_KEYUP) of the key at `scancode`, with
// these modifiers held; `repeat` for a key held down.
inline SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event event = blankEvent(type);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}

}  // namespace xword::testing
