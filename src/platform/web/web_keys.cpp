#include "platform/web/web_keys.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/shared/cp437.hpp"
#include "platform/shared/named_keys.hpp"

namespace xword::platform {

namespace {

using screen::HostInput;
using screen::HostInputCode;

// The keys with a name of their own, by KeyboardEvent.key.
constexpr std::array kNamedKeys = {
    NamedKey{"Escape", HostInputCode::Escape},       NamedKey{"Enter", HostInputCode::Enter},
    NamedKey{"Backspace", HostInputCode::Backspace}, NamedKey{"Tab", HostInputCode::Tab},
    NamedKey{"ArrowUp", HostInputCode::Up},          NamedKey{"ArrowDown", HostInputCode::Down},
    NamedKey{"ArrowLeft", HostInputCode::Left},      NamedKey{"ArrowRight", HostInputCode::Right},
    NamedKey{"Home", HostInputCode::Home},           NamedKey{"End", HostInputCode::End},
    NamedKey{"PageUp", HostInputCode::PageUp},       NamedKey{"PageDown", HostInputCode::PageDown},
    NamedKey{"Insert", HostInputCode::Insert},       NamedKey{"Delete", HostInputCode::Delete},
    NamedKey{"F1", HostInputCode::F1},               NamedKey{"F2", HostInputCode::F2},
    NamedKey{"F3", HostInputCode::F3},               NamedKey{"F4", HostInputCode::F4},
    NamedKey{"F6", HostInputCode::F6},               NamedKey{"F7", HostInputCode::F7},
    NamedKey{"F8", HostInputCode::F8},               NamedKey{"F9", HostInputCode::F9},
    NamedKey{"F10", HostInputCode::F10},             NamedKey{"NumLock", HostInputCode::NumLock},
    NamedKey{"CapsLock", HostInputCode::CapsLock},
};

// The keypad, by KeyboardEvent.code.
constexpr std::array kKeypadKeys = {
    NamedKey{"Numpad0", HostInputCode::Keypad0},        NamedKey{"Numpad1", HostInputCode::Keypad1},
    NamedKey{"Numpad2", HostInputCode::Keypad2},        NamedKey{"Numpad3", HostInputCode::Keypad3},
    NamedKey{"Numpad4", HostInputCode::Keypad4},        NamedKey{"Numpad5", HostInputCode::Keypad5},
    NamedKey{"Numpad6", HostInputCode::Keypad6},        NamedKey{"Numpad7", HostInputCode::Keypad7},
    NamedKey{"Numpad8", HostInputCode::Keypad8},        NamedKey{"Numpad9", HostInputCode::Keypad9},
    NamedKey{"NumpadDecimal", HostInputCode::KeypadPeriod}, NamedKey{"NumpadDivide", HostInputCode::KeypadDivide},
    NamedKey{"NumpadMultiply", HostInputCode::KeypadMultiply}, NamedKey{"NumpadSubtract", HostInputCode::KeypadMinus},
    NamedKey{"NumpadAdd", HostInputCode::KeypadPlus},   NamedKey{"NumpadEnter", HostInputCode::KeypadEnter},
};

// True when the key's text is one character (one UTF-8 code point), as a
// key that types something has; the names of other keys are longer.
bool typesOneCharacter(std::string_view key)
{
    int characters = 0;
    for (const char byte : key) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++characters;
    }
    return characters == 1;
}

// True when a character event's text is the key's own unmodified character
// (Ctrl+Alt+T typing "t"): a browser that reports a character for a Ctrl+Alt
// shortcut, not AltGr typing a character of its own.
bool typesItsOwnKey(const WebKeyEvent& event)
{
    if (event.key.size() != 1)
        return false;
    const char typed = event.key[0];
    const char lower = typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed - 'A' + 'a') : typed;
    if (event.code.size() == 4 && event.code.starts_with("Key"))
        return lower == static_cast<char>(event.code[3] - 'A' + 'a');
    if (event.code.size() == 6 && event.code.starts_with("Digit"))
        return typed == event.code[5];
    return false;
}

template <std::size_t N>
std::vector<std::string_view> namesOf(const std::array<NamedKey, N>& table)
{
    std::vector<std::string_view> names;
    for (const NamedKey& named : table)
        names.push_back(named.name);
    return names;
}

}  // namespace

std::vector<std::string_view> namedKeyNames()
{
    return namesOf(kNamedKeys);
}

std::vector<std::string_view> keypadCodes()
{
    return namesOf(kKeypadKeys);
}

bool staysWithTheBrowser(const WebKeyEvent& event)
{
    if (event.key == "F5" || event.key == "F11" || event.key == "F12" || event.meta)
        return true;
    // AltGr held and one character typed: that character, whatever Ctrl and
    // Alt the browser reports with it.
    if (event.altGraph && typesOneCharacter(event.key))
        return false;
    // Without the AltGraph state, the character that a Ctrl+Alt key typed,
    // as its character event tells, unless it is the key's own.
    if (event.typed && typesOneCharacter(event.key) && !typesItsOwnKey(event))
        return false;
    return event.ctrl || event.alt;
}

std::optional<HostInput> webKey(const WebKeyEvent& event)
{
    if (staysWithTheBrowser(event))
        return std::nullopt;
    if (const std::optional<HostInputCode> keypad = keyNamed(kKeypadKeys, event.code))
        return HostInput{.code = *keypad, .shift = event.shift};
    if (const std::optional<HostInputCode> named = keyNamed(kNamedKeys, event.key))
        return HostInput{.code = *named, .shift = event.shift};
    // A printable key's text is one character; names of other keys ("Shift",
    // "Dead", "Unidentified") are longer and give nothing.
    const std::vector<std::uint8_t> text = cp437FromUtf8(event.key);
    if (text.size() != 1)
        return std::nullopt;
    return HostInput{.code = HostInputCode::Character, .character = text[0], .shift = event.shift};
}

}  // namespace xword::platform
