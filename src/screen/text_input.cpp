/*
 * Walks a string of bytes from front to back through one shared position that the read methods
 * only move forward, so calls can be mixed and each goes on where the last stopped. A number takes
 * the line end behind it along, so after "5", CR, LF the next readLine starts on the following
 * line.
 */
#include "screen/text_input.hpp"

#include "screen/error_trap.hpp"
#include "screen/number.hpp"

namespace xword::screen {

std::optional<std::string> TextInput::readLine()
{
    if (position_ >= bytes_.size())
        return std::nullopt;
    std::string result;
    // Only a CR ends the line: a LF without one before it stays in the text, and an empty line
    // gives an empty string, not nullopt.
    while (position_ < bytes_.size() && bytes_[position_] != '\r') {
        if (bytes_[position_] != '\0')
            result += bytes_[position_];
        ++position_;
    }
    if (position_ < bytes_.size()) {
        ++position_;  // the CR
        if (position_ < bytes_.size() && bytes_[position_] == '\n')
            ++position_;
    }
    return result;
}

// Steps over the blanks before or after a number.
void TextInput::skipBlanks()
{
    while (position_ < bytes_.size() && bytes_[position_] == ' ')
        ++position_;
}

int TextInput::readNumber(int& value)
{
    skipBlanks();
    if (position_ >= bytes_.size())
        return kInputPastEndOfFile;
    std::string field;
    while (position_ < bytes_.size()) {
        const char c = bytes_[position_];
        if (c == ' ' || c == ',' || c == '\r')
            break;
        if (c != '\0')
            field += c;
        ++position_;
    }
    if (position_ < bytes_.size() && bytes_[position_] == ',')
        ++position_;
    skipBlanks();
    if (position_ < bytes_.size() && bytes_[position_] == '\r')
        ++position_;
    if (position_ < bytes_.size() && bytes_[position_] == '\n')
        ++position_;

    const std::optional<int> number = parseNumber(field);
    // The field is already consumed here, so after an overflow value is unchanged and the next
    // call goes on behind the bad field.
    if (!number)
        return kOverflow;
    value = *number;
    return 0;
}

std::string TextInput::readRest()
{
    std::string rest = bytes_.substr(position_);
    position_ = bytes_.size();
    return rest;
}

}  // namespace xword::screen
