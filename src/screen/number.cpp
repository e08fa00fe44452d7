// The game's numbers as text.

#include "screen/number.hpp"

#include <cmath>
#include <cstdlib>

namespace xword::screen {

namespace {

// The number of digits in `text` from `position` on.
std::size_t digitsAt(std::string_view text, std::size_t position)
{
    std::size_t count = 0;
    while (position + count < text.size() && isDigit(text[position + count]))
        ++count;
    return count;
}

}  // namespace

std::optional<std::string> formatNumber(int value)
{
    if (value < kSmallestNumber || value > kLargestNumber)
        return std::nullopt;
    std::string text = value < 0 ? "-" : " ";
    text += std::to_string(value < 0 ? -value : value);
    text += ' ';
    return text;
}

// The number's own characters are found first, by the grammar of
// number.hpp; only they are converted, so that nothing of the C library's
// wider syntax (hex, exponents, infinities) can get in. The conversion gives the nearest double
// (the program keeps the C locale, whose decimal point is "."), which
// std::nearbyint rounds halves to even; a value too big for a double comes
// back infinite and lies outside the range as well.
std::optional<int> parseNumber(std::string_view field)
{
    std::size_t start = 0;
    while (start < field.size() && isBlank(field[start]))
        ++start;
    std::size_t end = start;
    if (end < field.size() && (field[end] == '+' || field[end] == '-'))
        ++end;
    const std::size_t integerDigits = digitsAt(field, end);
    end += integerDigits;
    std::size_t fractionDigits = 0;
    if (end < field.size() && field[end] == '.') {
        fractionDigits = digitsAt(field, end + 1);
        end += 1 + fractionDigits;
    }
    if (integerDigits + fractionDigits == 0)
        return 0;

    const std::string number(field.substr(start, end - start));
    const double rounded = std::nearbyint(std::strtod(number.c_str(), nullptr));
    if (!(rounded >= kSmallestNumber && rounded <= kLargestNumber))
        return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace xword::screen
