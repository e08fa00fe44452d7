#pragma once
// Key presses for tests, and written out for readable comparisons.

#include <string>
#include <vector>

#include "screen/host.hpp"

namespace xword::testing {

// A printable key; capitals come with Shift held.
inline screen::HostInput character(char c)
{
    return {screen::HostInputCode::Character, static_cast<std::uint8_t>(c), c >= 'A' && c <= 'Z', false, false};
}

// A key with a name of its own, nothing held.
inline screen::HostInput key(screen::HostInputCode code)
{
    return {code, 0, false, false, false};
}

// A pointer press on a screen pixel.
inline screen::HostInput pointerPress(int xPx, int yPx)
{
    screen::HostInput press{screen::HostInputCode::PointerPress, 0, false, false, false};
    press.xPx = xPx;
    press.yPx = yPx;
    return press;
}

// "Up", "F11", "'a'", "'A'+shift", "char 130", "PointerPress(10,20)",
// "Locks(on,off)" (Num Lock, Caps Lock), ...
std::string describe(const screen::HostInput& key);

// The keys in order, separated by spaces.
template <typename Keys>
std::string describe(const Keys& keys)
{
    std::string text;
    for (const screen::HostInput& key : keys) {
        if (!text.empty())
            text += ' ';
        text += describe(key);
    }
    return text;
}

}  // namespace xword::testing
