#pragma once
// The game's numbers as text: how they are printed and saved, and how a
// field of a file is read as one.
//
// Units and invariants:
// - A number is a 16-bit integer, kSmallestNumber..kLargestNumber; anything
//   outside is the caller's error 6 (Overflow), which an empty result stands for.
// - Its text is a minus sign or a blank, the decimal digits and a blank:
//   " 37 ", "-5 ", " 0 ". The screen and the save file show the same text.
// - A field of a file reads as a decimal number: blanks, an optional sign,
//   digits, and an optional decimal point with fraction digits; one digit on
//   either side of the point is enough (".5" and "5." are numbers). It is
//   rounded to the nearest integer, halves to even (" 2.5 " reads as 2,
//   " 3.5 " as 4). What follows the number is ignored ("12abc" reads as 12,
//   "1e3" as 1, "0x10" as 0); a field that does not start with a number
//   reads as 0.

#include <optional>
#include <string>
#include <string_view>

namespace xword::screen {

// The blanks that numbers and pen strings skip: spaces and tabs.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline constexpr int kSmallestNumber = -32768;
inline constexpr int kLargestNumber = 32767;

// The text of a number as the game prints and saves it; empty outside the
// 16-bit range.
std::optional<std::string> formatNumber(int value);

// The number a field of a file reads as; empty when, rounded, it lies outside
// the 16-bit range.
std::optional<int> parseNumber(std::string_view field);

}  // namespace xword::screen
