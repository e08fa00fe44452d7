#pragma once
// Turning a web page's keyboard events into key presses for the game.
//
// Printable keys are taken by the text the event carries (`key`, so the
// player's keyboard layout decides), the keys with a name of their own by
// that name, and the keypad by its physical place (`code`), so that the
// game's own emulated Num Lock decides what a keypad key gives. Ctrl, Alt
// and Meta combinations and F5, F11 and F12 stay with the browser; a key
// typed with AltGr is the character it types, even where the browser
// reports AltGr as Ctrl+Alt (as on Windows), with the AltGraph state or,
// without it, by the character event that follows the key.

#include <optional>
#include <string_view>
#include <vector>

#include "screen/host.hpp"

namespace xword::platform {

struct WebKeyEvent {
    std::string_view key;   // KeyboardEvent.key: "a", "A", "ArrowUp", "Enter", ...
    std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad6", ...
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    // KeyboardEvent.getModifierState("AltGraph"): AltGr is held.
    bool altGraph = false;
    // The character event (keypress) that followed a Ctrl+Alt key without
    // the AltGraph state: the key typed `key`, so Ctrl+Alt stood for AltGr.
    bool typed = false;
};

// True for the events the browser keeps for itself: the game never sees
// them and the page leaves their default alone.
bool staysWithTheBrowser(const WebKeyEvent& event);

// The key names (KeyboardEvent.key) and the keypad codes (KeyboardEvent.code)
// that give the game a key, besides the keys that type one character: the
// page takes just these from the browser.
std::vector<std::string_view> namedKeyNames();
std::vector<std::string_view> keypadCodes();

// The key press an event gives the game, or nothing (a key it does not know,
// a lone Shift, a character code page 437 cannot show, a browser key).
std::optional<screen::HostInput> webKey(const WebKeyEvent& event);

}  // namespace xword::platform
