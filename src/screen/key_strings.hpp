#pragma once
// The key strings that the game compares keys with. A key string is one
// character for an ordinary key, or character 0 followed by the scan code
// for an extended key.

#include <cstdint>
#include <string>
#include <string_view>

namespace xword::screen {

// The scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
inline constexpr std::uint8_t kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82, kDelete = 83, kKeypadCentre = 76;
inline constexpr std::uint8_t kF1 = 59, kF11 = 133, kF12 = 134;
}  // namespace scan

// The key string of an extended key.
inline std::string extendedKey(std::uint8_t scanCode)
{
    return {'\0', static_cast<char>(scanCode)};
}

namespace detail {
inline constexpr char kEscBytes[] = {'\x1B'};
inline constexpr char kUpArrowBytes[] = {'\0', static_cast<char>(scan::kUp)};
inline constexpr char kDownArrowBytes[] = {'\0', static_cast<char>(scan::kDown)};
inline constexpr char kLeftArrowBytes[] = {'\0', static_cast<char>(scan::kLeft)};
inline constexpr char kRightArrowBytes[] = {'\0', static_cast<char>(scan::kRight)};
}  // namespace detail

inline constexpr std::string_view kEscKey{detail::kEscBytes, 1};
inline constexpr std::string_view kUpArrowKey{detail::kUpArrowBytes, 2};
inline constexpr std::string_view kDownArrowKey{detail::kDownArrowBytes, 2};
inline constexpr std::string_view kLeftArrowKey{detail::kLeftArrowBytes, 2};
inline constexpr std::string_view kRightArrowKey{detail::kRightArrowBytes, 2};

}  // namespace xword::screen
