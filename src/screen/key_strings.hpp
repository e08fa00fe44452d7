#pragma once
// The key strings that the game compares keys with. A key string is one
// character for an ordinary key, or character 0 followed by the scan code
// for an extended key.

#include <string_view>

namespace xword::screen {

inline constexpr std::string_view kEscKey{"\x1B", 1};
inline constexpr std::string_view kUpArrowKey{"\0\x48", 2};     // scan code 72
inline constexpr std::string_view kDownArrowKey{"\0\x50", 2};   // scan code 80
inline constexpr std::string_view kLeftArrowKey{"\0\x4B", 2};   // scan code 75
inline constexpr std::string_view kRightArrowKey{"\0\x4D", 2};  // scan code 77

}  // namespace xword::screen
