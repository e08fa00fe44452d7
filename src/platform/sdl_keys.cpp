/*
 * Turns SDL keyboard events into queued presses by pairing each key-down with the text that may
 * follow it. A key-down first settles the letter still owed by the key before, then either queues
 * a named key at once or leaves a printable key to its text event. If that text never comes, the
 * same key's release, or the next key-down, queues the letter instead. The fields carry this state
 * from one call to the next, so events must be passed in the order SDL gave them.
 */
#include "platform/sdl_keys.hpp"

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.hpp"

namespace xword::platform {

namespace {

using screen::HostKey;
using screen::HostKeyCode;

struct NamedScancode {
    SDL_Scancode scancode;
    HostKeyCode code;
};

// The keys that have a name of their own, by position on the keyboard.
constexpr std::array kNamedScancodes = {
    NamedScancode{SDL_SCANCODE_ESCAPE, HostKeyCode::Escape},
    NamedScancode{SDL_SCANCODE_RETURN, HostKeyCode::Enter},
    NamedScancode{SDL_SCANCODE_BACKSPACE, HostKeyCode::Backspace},
    NamedScancode{SDL_SCANCODE_TAB, HostKeyCode::Tab},
    NamedScancode{SDL_SCANCODE_UP, HostKeyCode::Up},
    NamedScancode{SDL_SCANCODE_DOWN, HostKeyCode::Down},
    NamedScancode{SDL_SCANCODE_LEFT, HostKeyCode::Left},
    NamedScancode{SDL_SCANCODE_RIGHT, HostKeyCode::Right},
    NamedScancode{SDL_SCANCODE_HOME, HostKeyCode::Home},
    NamedScancode{SDL_SCANCODE_END, HostKeyCode::End},
    NamedScancode{SDL_SCANCODE_PAGEUP, HostKeyCode::PageUp},
    NamedScancode{SDL_SCANCODE_PAGEDOWN, HostKeyCode::PageDown},
    NamedScancode{SDL_SCANCODE_INSERT, HostKeyCode::Insert},
    NamedScancode{SDL_SCANCODE_DELETE, HostKeyCode::Delete},
    NamedScancode{SDL_SCANCODE_F1, HostKeyCode::F1},
    NamedScancode{SDL_SCANCODE_F2, HostKeyCode::F2},
    NamedScancode{SDL_SCANCODE_F3, HostKeyCode::F3},
    NamedScancode{SDL_SCANCODE_F4, HostKeyCode::F4},
    NamedScancode{SDL_SCANCODE_F5, HostKeyCode::F5},
    NamedScancode{SDL_SCANCODE_F6, HostKeyCode::F6},
    NamedScancode{SDL_SCANCODE_F7, HostKeyCode::F7},
    NamedScancode{SDL_SCANCODE_F8, HostKeyCode::F8},
    NamedScancode{SDL_SCANCODE_F9, HostKeyCode::F9},
    NamedScancode{SDL_SCANCODE_F10, HostKeyCode::F10},
    NamedScancode{SDL_SCANCODE_F11, HostKeyCode::F11},
    NamedScancode{SDL_SCANCODE_F12, HostKeyCode::F12},
    NamedScancode{SDL_SCANCODE_KP_0, HostKeyCode::Keypad0},
    NamedScancode{SDL_SCANCODE_KP_1, HostKeyCode::Keypad1},
    NamedScancode{SDL_SCANCODE_KP_2, HostKeyCode::Keypad2},
    NamedScancode{SDL_SCANCODE_KP_3, HostKeyCode::Keypad3},
    NamedScancode{SDL_SCANCODE_KP_4, HostKeyCode::Keypad4},
    NamedScancode{SDL_SCANCODE_KP_5, HostKeyCode::Keypad5},
    NamedScancode{SDL_SCANCODE_KP_6, HostKeyCode::Keypad6},
    NamedScancode{SDL_SCANCODE_KP_7, HostKeyCode::Keypad7},
    NamedScancode{SDL_SCANCODE_KP_8, HostKeyCode::Keypad8},
    NamedScancode{SDL_SCANCODE_KP_9, HostKeyCode::Keypad9},
    NamedScancode{SDL_SCANCODE_KP_PERIOD, HostKeyCode::KeypadPeriod},
    NamedScancode{SDL_SCANCODE_KP_DIVIDE, HostKeyCode::KeypadDivide},
    NamedScancode{SDL_SCANCODE_KP_MULTIPLY, HostKeyCode::KeypadMultiply},
    NamedScancode{SDL_SCANCODE_KP_MINUS, HostKeyCode::KeypadMinus},
    NamedScancode{SDL_SCANCODE_KP_PLUS, HostKeyCode::KeypadPlus},
    NamedScancode{SDL_SCANCODE_KP_ENTER, HostKeyCode::KeypadEnter},
    NamedScancode{SDL_SCANCODE_NUMLOCKCLEAR, HostKeyCode::NumLock},
    NamedScancode{SDL_SCANCODE_CAPSLOCK, HostKeyCode::CapsLock},
};

// Nothing means the key is taken for a printable one, so a key missing from the table gives a
// press only through its text or its letter.
std::optional<HostKeyCode> namedKey(SDL_Scancode scancode)
{
    for (const NamedScancode& named : kNamedScancodes) {
        if (named.scancode == scancode)
            return named.code;
    }
    return std::nullopt;
}

bool isLockKey(HostKeyCode code)
{
    return code == HostKeyCode::NumLock || code == HostKeyCode::CapsLock;
}

}  // namespace

void SdlKeyTranslator::translate(const SDL_Event& event, std::deque<HostKey>& keys)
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
    if (textConsumed_) {
        // One key-down cancels at most one text event: the flag is dropped here, so a second text
        // event without a key-down of its own is typed.
        textConsumed_ = false;
        return;
    }
    const std::vector<std::uint8_t> characters = cp437FromUtf8(event.text.text);
    // Text of which the code page has nothing leaves the key's letter to be
    // typed as the key goes up.
    if (!characters.empty())
        letterWithoutText_ = 0;
    // One text event can hold several characters; each becomes its own press, all with the Shift
    // state of the last key-down.
    for (const std::uint8_t character : characters)
        keys.push_back(HostKey{.code = HostKeyCode::Character, .character = character, .shift = shift_});
}

void SdlKeyTranslator::keyDown(const SDL_Event& event, std::deque<HostKey>& keys)
{
    // This must run before shift_ is overwritten, since the owed letter is queued with the Shift
    // state of its own key-down. With A held and B pressed before A goes up, an A without text is
    // queued ahead of B.
    typeMissingLetter(keys);
    const SDL_Keysym& keysym = event.key.keysym;
    shift_ = (keysym.mod & KMOD_SHIFT) != 0;
    textConsumed_ = true;
    // KMOD_MODE, SDL's AltGr state, is not in this mask, so text typed with it still gets through.
    // The return leaves textConsumed_ set, which drops the text the shortcut may make.
    if ((keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
        return;
    const std::optional<HostKeyCode> code = namedKey(keysym.scancode);
    if (!code) {
        // A printable key: what it types comes as text. With AltGr held the
        // key means another character than its letter.
        textConsumed_ = false;
        if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z && (keysym.mod & KMOD_MODE) == 0) {
            // SDL's letter key codes are the lower-case ASCII values, so Shift with b gives 98 -
            // 97 + 65 = 66, which is B.
            const int letter = shift_ ? keysym.sym - SDLK_a + 'A' : keysym.sym;
            letterWithoutText_ = static_cast<std::uint8_t>(letter);
            letterScancode_ = keysym.scancode;
        }
        return;
    }
    // A lock key held down does not toggle its lock again and again.
    if (isLockKey(*code) && event.key.repeat != 0)
        return;
    keys.push_back(HostKey{.code = *code, .shift = shift_});
}

void SdlKeyTranslator::typeMissingLetter(std::deque<HostKey>& keys)
{
    // letterScancode_ stays set after text has come, so the key's release still gets here; the
    // zero letter keeps it from being typed twice.
    if (letterWithoutText_ == 0)
        return;
    keys.push_back(HostKey{.code = HostKeyCode::Character, .character = letterWithoutText_, .shift = shift_});
    letterWithoutText_ = 0;
    letterScancode_ = 0;
    // Text that comes late for it is not a second key.
    textConsumed_ = true;
}

}  // namespace xword::platform
