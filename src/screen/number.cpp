// The game's numbers as text.

#include "screen/number.hpp"

namespace xword::screen {

std::optional<std::string> formatNumber(int value)
{
    if (value < kSmallestNumber || value > kLargestNumber)
        return std::nullopt;
    std::string text = value < 0 ? "-" : " ";
    text += std::to_string(value < 0 ? -value : value);
    text += ' ';
    return text;
}

}  // namespace xword::screen
