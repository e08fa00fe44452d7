/*
 * Turns a stream of SDL events into game inputs appended to a queue, keeping a little state
 * between events because one key press can arrive as key-down, text and key-up. A key-down either
 * queues a named key at once or leaves the press open for the text event that follows. A letter is
 * also held in reserve, and is queued at its key-up or at the next key-down if no usable text came
 * first. The events must therefore be passed in the order SDL delivers them.
 */
#include "platform/window/sdl_keys.hpp"

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/shared/cp437.hpp"

namespace xword::platform {

namespace {

using screen::HostInput;
using screen::HostInputCode;

struct NamedScancode {
    SDL_Scancode scancode;
    HostInputCode code;
};

// The keys that have a name of their own, by position on the keyboard.
constexpr std::array kNamedScancodes = {
    NamedScancode{SDL_SCANCODE_ESCAPE, HostInputCode::Escape},
    NamedScancode{SDL_SCANCODE_RETURN, HostInputCode::Enter},
    NamedScancode{SDL_SCANCODE_BACKSPACE, HostInputCode::Backspace},
    NamedScancode{SDL_SCANCODE_TAB, HostInputCode::Tab},
    NamedScancode{SDL_SCANCODE_UP, HostInputCode::Up},
    NamedScancode{SDL_SCANCODE_DOWN, HostInputCode::Down},
    NamedScancode{SDL_SCANCODE_LEFT, HostInputCode::Left},
    NamedScancode{SDL_SCANCODE_RIGHT, HostInputCode::Right},
    NamedScancode{SDL_SCANCODE_HOME, HostInputCode::Home},
    NamedScancode{SDL_SCANCODE_END, HostInputCode::End},
    NamedScancode{SDL_SCANCODE_PAGEUP, HostInputCode::PageUp},
    NamedScancode{SDL_SCANCODE_PAGEDOWN, HostInputCode::PageDown},
    NamedScancode{SDL_SCANCODE_INSERT, HostInputCode::Insert},
    NamedScancode{SDL_SCANCODE_DELETE, HostInputCode::Delete},
    NamedScancode{SDL_SCANCODE_F1, HostInputCode::F1},
    NamedScancode{SDL_SCANCODE_F2, HostInputCode::F2},
    NamedScancode{SDL_SCANCODE_F3, HostInputCode::F3},
    NamedScancode{SDL_SCANCODE_F4, HostInputCode::F4},
    NamedScancode{SDL_SCANCODE_F5, HostInputCode::F5},
    NamedScancode{SDL_SCANCODE_F6, HostInputCode::F6},
    NamedScancode{SDL_SCANCODE_F7, HostInputCode::F7},
    NamedScancode{SDL_SCANCODE_F8, HostInputCode::F8},
    NamedScancode{SDL_SCANCODE_F9, HostInputCode::F9},
    NamedScancode{SDL_SCANCODE_F10, HostInputCode::F10},
    NamedScancode{SDL_SCANCODE_F11, HostInputCode::F11},
    NamedScancode{SDL_SCANCODE_F12, HostInputCode::F12},
    NamedScancode{SDL_SCANCODE_KP_0, HostInputCode::Keypad0},
    NamedScancode{SDL_SCANCODE_KP_1, HostInputCode::Keypad1},
    NamedScancode{SDL_SCANCODE_KP_2, HostInputCode::Keypad2},
    NamedScancode{SDL_SCANCODE_KP_3, HostInputCode::Keypad3},
    NamedScancode{SDL_SCANCODE_KP_4, HostInputCode::Keypad4},
    NamedScancode{SDL_SCANCODE_KP_5, HostInputCode::Keypad5},
    NamedScancode{SDL_SCANCODE_KP_6, HostInputCode::Keypad6},
    NamedScancode{SDL_SCANCODE_KP_7, HostInputCode::Keypad7},
    NamedScancode{SDL_SCANCODE_KP_8, HostInputCode::Keypad8},
    NamedScancode{SDL_SCANCODE_KP_9, HostInputCode::Keypad9},
    NamedScancode{SDL_SCANCODE_KP_PERIOD, HostInputCode::KeypadPeriod},
    NamedScancode{SDL_SCANCODE_KP_DIVIDE, HostInputCode::KeypadDivide},
    NamedScancode{SDL_SCANCODE_KP_MULTIPLY, HostInputCode::KeypadMultiply},
    NamedScancode{SDL_SCANCODE_KP_MINUS, HostInputCode::KeypadMinus},
    NamedScancode{SDL_SCANCODE_KP_PLUS, HostInputCode::KeypadPlus},
    NamedScancode{SDL_SCANCODE_KP_ENTER, HostInputCode::KeypadEnter},
    NamedScancode{SDL_SCANCODE_NUMLOCKCLEAR, HostInputCode::NumLock},
    NamedScancode{SDL_SCANCODE_CAPSLOCK, HostInputCode::CapsLock},
};

// Searches the table from the start; no result makes keyDown wait for text, which also covers
// unlisted keys that type nothing.
std::optional<HostInputCode> namedKey(SDL_Scancode scancode)
{
    for (const NamedScancode& named : kNamedScancodes) {
        if (named.scancode == scancode)
            return named.code;
    }
    return std::nullopt;
}

bool isLockKey(HostInputCode code)
{
    return code == HostInputCode::NumLock || code == HostInputCode::CapsLock;
}

}  // namespace

// Routes an event by its type; anything other than a key-down, the key-up of the remembered letter
// or a text event changes nothing.
void SdlKeyTranslator::translate(const SDL_Event& event, std::deque<HostInput>& keys)
{
    if (event.type == SDL_KEYDOWN) {
        keyDown(event, keys);
        return;
    }
    // A letter key's text comes before the key goes up, if at all.
    if (event.type == SDL_KEYUP && event.key.keysym.scancode == letterScancode_) {
        typeMissingLetter(keys);
        return;
    }
    if (event.type != SDL_TEXTINPUT)
        return;
    // The flag covers one text event only, so it is cleared as that text is dropped.
    if (textConsumed_) {
        textConsumed_ = false;
        return;
    }
    const std::vector<std::uint8_t> characters = cp437FromUtf8(event.text.text);
    // Text of which the code page has nothing leaves the key's letter to be
    // typed as the key goes up.
    if (!characters.empty())
        letterWithoutText_ = 0;
    // One text event may hold several characters, and each becomes its own press. A text event
    // carries no modifier state, so Shift comes from the last key-down.
    for (const std::uint8_t character : characters)
        keys.push_back(HostInput{.code = HostInputCode::Character, .character = character, .shift = shift_});
}

void SdlKeyTranslator::keyDown(const SDL_Event& event, std::deque<HostInput>& keys)
{
    // This must run before shift_ is overwritten, so that a letter still pending is queued ahead
    // of the new key and with its own Shift state.
    typeMissingLetter(keys);
    const SDL_Keysym& keysym = event.key.keysym;
    shift_ = (keysym.mod & KMOD_SHIFT) != 0;
    // Text is dropped unless the printable branch below clears this, so the early return for Ctrl,
    // Alt or the system key needs no more than to leave.
    textConsumed_ = true;
    if ((keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
        return;
    const std::optional<HostInputCode> code = namedKey(keysym.scancode);
    if (!code) {
        // A printable key: what it types comes as text. With AltGr held the
        // key means another character than its letter.
        textConsumed_ = false;
        // SDL gives letter keys their lower-case ASCII code whatever Shift does, so Shift+Q
        // arrives as 113 and becomes 113 - 97 + 65 = 81, 'Q'.
        if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z && (keysym.mod & KMOD_MODE) == 0) {
            const int letter = shift_ ? keysym.sym - SDLK_a + 'A' : keysym.sym;
            letterWithoutText_ = static_cast<std::uint8_t>(letter);
            letterScancode_ = keysym.scancode;
        }
        return;
    }
    // A lock key held down does not toggle its lock again and again.
    if (isLockKey(*code) && event.key.repeat != 0)
        return;
    // Other named keys do repeat while held: each repeated key-down queues another press.
    keys.push_back(HostInput{.code = *code, .shift = shift_});
}

void SdlKeyTranslator::typeMissingLetter(std::deque<HostInput>& keys)
{
    // Zero is usual at key-up: arriving text clears the letter but not letterScancode_, so the
    // key-up still leads here.
    if (letterWithoutText_ == 0)
        return;
    keys.push_back(HostInput{.code = HostInputCode::Character, .character = letterWithoutText_, .shift = shift_});
    // Cleared so that the key-up, or the next key-down, does not queue the same letter twice.
    letterWithoutText_ = 0;
    letterScancode_ = 0;
    // Text that comes late for it is not a second key.
    textConsumed_ = true;
}

}  // namespace xword::platform
