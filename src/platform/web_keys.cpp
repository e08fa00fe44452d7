#include "platform/web_keys.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/named_keys.hpp"

namespace xword::platform {

namespace {

using screen::HostKey;
using screen::HostKeyCode;

// The keys with a name of their own, by KeyboardEvent.key.
constexpr std::array kNamedKeys = {
    NamedKey{"Escape", HostKeyCode::Escape},       NamedKey{"Enter", HostKeyCode::Enter},
    NamedKey{"Backspace", HostKeyCode::Backspace}, NamedKey{"Tab", HostKeyCode::Tab},
    NamedKey{"ArrowUp", HostKeyCode::Up},          NamedKey{"ArrowDown", HostKeyCode::Down},
    NamedKey{"ArrowLeft", HostKeyCode::Left},      NamedKey{"ArrowRight", HostKeyCode::Right},
    NamedKey{"Home", HostKeyCode::Home},           NamedKey{"End", HostKeyCode::End},
    NamedKey{"PageUp", HostKeyCode::PageUp},       NamedKey{"PageDown", HostKeyCode::PageDown},
    NamedKey{"Insert", HostKeyCode::Insert},       NamedKey{"Delete", HostKeyCode::Delete},
    NamedKey{"F1", HostKeyCode::F1},               NamedKey{"F2", HostKeyCode::F2},
    NamedKey{"F3", HostKeyCode::F3},               NamedKey{"F4", HostKeyCode::F4},
    NamedKey{"F6", HostKeyCode::F6},               NamedKey{"F7", HostKeyCode::F7},
    NamedKey{"F8", HostKeyCode::F8},               NamedKey{"F9", HostKeyCode::F9},
    NamedKey{"F10", HostKeyCode::F10},             NamedKey{"NumLock", HostKeyCode::NumLock},
    NamedKey{"CapsLock", HostKeyCode::CapsLock},
};

// The keypad, by KeyboardEvent.code.
constexpr std::array kKeypadKeys = {
    NamedKey{"Numpad0", HostKeyCode::Keypad0},        NamedKey{"Numpad1", HostKeyCode::Keypad1},
    NamedKey{"Numpad2", HostKeyCode::Keypad2},        NamedKey{"Numpad3", HostKeyCode::Keypad3},
    NamedKey{"Numpad4", HostKeyCode::Keypad4},        NamedKey{"Numpad5", HostKeyCode::Keypad5},
    NamedKey{"Numpad6", HostKeyCode::Keypad6},        NamedKey{"Numpad7", HostKeyCode::Keypad7},
    NamedKey{"Numpad8", HostKeyCode::Keypad8},        NamedKey{"Numpad9", HostKeyCode::Keypad9},
    NamedKey{"NumpadDecimal", HostKeyCode::KeypadPeriod}, NamedKey{"NumpadDivide", HostKeyCode::KeypadDivide},
    NamedKey{"NumpadMultiply", HostKeyCode::KeypadMultiply}, NamedKey{"NumpadSubtract", HostKeyCode::KeypadMinus},
    NamedKey{"NumpadAdd", HostKeyCode::KeypadPlus},   NamedKey{"NumpadEnter", HostKeyCode::KeypadEnter},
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
    return event.ctrl || event.alt;
}

std::optional<HostKey> webKey(const WebKeyEvent& event)
{
    if (staysWithTheBrowser(event))
        return std::nullopt;
    if (const std::optional<HostKeyCode> keypad = keyNamed(kKeypadKeys, event.code))
        return HostKey{.code = *keypad, .shift = event.shift};
    if (const std::optional<HostKeyCode> named = keyNamed(kNamedKeys, event.key))
        return HostKey{.code = *named, .shift = event.shift};
    // A printable key's text is one character; names of other keys ("Shift",
    // "Dead", "Unidentified") are longer and give nothing.
    const std::vector<std::uint8_t> text = cp437FromUtf8(event.key);
    if (text.size() != 1)
        return std::nullopt;
    return HostKey{.code = HostKeyCode::Character, .character = text[0], .shift = event.shift};
}

}  // namespace xword::platform
