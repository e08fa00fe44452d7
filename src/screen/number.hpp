#pragma once
// The game's numbers as text: how they are printed and saved, and how a
// field of a file is read as one.
//
// Units and invariants:
// - A number is a 16-bit integer, kSmallestNumber..kLargestNumber; anything
//   outside is the caller's error 6 (Overflow), which an empty result stands for.
// - Its text is a minus sign or a blank, the decimal digits and a blank:
//   " 37 ", "-5 ", " 0 ". The screen and the save file show the same text.

#include <optional>
#include <string>

namespace xword::screen {

inline constexpr int kSmallestNumber = -32768;
inline constexpr int kLargestNumber = 32767;

// The text of a number as the game prints and saves it; empty outside the
// 16-bit range.
std::optional<std::string> formatNumber(int value);

}  // namespace xword::screen
