/*
 * Turns one host input into short text for test messages: the kind of input picks the form, then
 * the held modifiers follow in the fixed order shift, ctrl, alt.
 */
#include "support/host_keys.hpp"

#include <array>
#include <string_view>

namespace xword::testing {

namespace {

// Indexed by the numeric value of HostInputCode, so the names must stand in the enum's order.
constexpr std::array<std::string_view, 46> kCodeNames = {
    "Character", "Escape", "Enter", "Backspace", "Tab", "Up", "Down", "Left", "Right",
    "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter",
    "NumLock", "CapsLock", "PointerPress",
};
// Stops the build when a code is added before PointerPress without a name here; two swapped names
// would still compile.
static_assert(kCodeNames.size() == static_cast<std::size_t>(screen::HostInputCode::PointerPress) + 1);

}  // namespace

std::string describe(const screen::HostInput& key)
{
    std::string text;
    if (key.code == screen::HostInputCode::PointerPress) {
        text = "PointerPress(" + std::to_string(key.xPx) + "," + std::to_string(key.yPx) + ")";
    } else if (key.code == screen::HostInputCode::LockStates) {
        text = std::string("Locks(") + (key.numLock ? "on" : "off") + "," + (key.capsLock ? "on" : "off") + ")";
    } else if (key.code != screen::HostInputCode::Character) {
        const auto index = static_cast<std::size_t>(key.code);
        // A code beyond the table prints as its number, for example "code 50", instead of reading
        // past the end.
        text = index < kCodeNames.size() ? std::string(kCodeNames[index]) : "code " + std::to_string(index);
    } else if (key.character >= 32 && key.character < 127) {
        text = std::string("'") + static_cast<char>(key.character) + "'";
    } else {
        text = "char " + std::to_string(key.character);
    }
    if (key.shift)
        text += "+shift";
    if (key.ctrl)
        text += "+ctrl";
    if (key.alt)
        text += "+alt";
    return text;
}

}  // namespace xword::testing
