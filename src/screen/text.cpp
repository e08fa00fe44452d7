// Character cells: colours, text position, print and its line ends.

#include <algorithm>
#include <cstring>
#include <string>

#include "screen/display.hpp"
#include "screen/font.hpp"

namespace xword::screen {

namespace {

int textRowsOf(Mode mode)
{
    return mode == Mode::Graphics ? kGraphicsTextRows : kTextModeRows;
}

}  // namespace

bool Display::setColour(int foreground)
{
    if (foreground < 0 || foreground > 15)
        return trap_.fail(kIllegalFunctionCall);
    foreground_ = foreground;
    textAttribute_ = static_cast<std::uint8_t>((textAttribute_ & 0x70) | foreground);
    return true;
}

bool Display::setColours(int foreground, int background)
{
    // The graphics mode has no background colour.
    if (mode_ == Mode::Graphics || foreground < 0 || foreground > 15 || background < 0 || background > 15)
        return trap_.fail(kIllegalFunctionCall);
    foreground_ = foreground;
    // No blinking: only the low three bits of the background reach the cell.
    textAttribute_ = static_cast<std::uint8_t>(16 * (background & 7) + foreground);
    return true;
}

bool Display::setTextPosition(int row, int column)
{
    if (row < 1 || row > textRowsOf(mode_) || column < 1 || column > kTextColumns)
        return trap_.fail(kIllegalFunctionCall);
    textRow_ = row;
    textColumn_ = column;
    return true;
}

bool Display::print(std::string_view text, LineEnd end)
{
    for (const char byte : text) {
        const auto code = static_cast<std::uint8_t>(byte);
        switch (code) {
        case 7:  // bell: silent
            break;
        case 9:  // tab: blanks up to the next column 8k + 1
            do
                writeCharacter(' ');
            while ((textColumn_ - 1) % 8 != 0 && textColumn_ <= kTextColumns);
            break;
        case 10:
        case 13:
            lineEnd();
            break;
        case 11:  // home
            textRow_ = 1;
            textColumn_ = 1;
            break;
        case 12:  // form feed clears the screen
            clearScreen();
            break;
        case 28:
            textColumn_ = std::min(textColumn_ + 1, kTextColumns);
            break;
        case 29:
            textColumn_ = std::max(textColumn_ - 1, 1);
            break;
        case 30:
            textRow_ = std::max(textRow_ - 1, 1);
            break;
        case 31:
            textRow_ = std::min(textRow_ + 1, textRowsOf(mode_));
            break;
        default:
            writeCharacter(code);
            break;
        }
    }
    if (end == LineEnd::Yes)
        lineEnd();
    return true;
}

bool Display::printNumber(int value, LineEnd end)
{
    if (value < -32768 || value > 32767)
        return trap_.fail(kOverflow);
    std::string text = value < 0 ? "-" : " ";
    text += std::to_string(value < 0 ? -value : value);
    text += ' ';
    return print(text, end);
}

bool Display::printNumberTwoColumns(int value)
{
    if (value < 0 || value > 99)
        return trap_.fail(kIllegalFunctionCall);
    const char text[3] = {value < 10 ? ' ' : static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10), 0};
    return print(text);
}

bool Display::printBlanks(int count)
{
    return print(std::string(static_cast<std::size_t>(std::max(count, 0) % kTextColumns), ' '));
}

// Writes one character at the text cursor and advances it. A character that
// would go past column 80 first moves to column 1 of the next row.
void Display::writeCharacter(std::uint8_t character)
{
    if (textColumn_ > kTextColumns)
        lineEnd();
    const int row = textRow_;
    const int column = textColumn_;
    ++textColumn_;
    changed_ = true;
    if (mode_ == Mode::Text) {
        cells_[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))] = TextCell{character, textAttribute_};
        return;
    }
    const auto ink = static_cast<std::uint8_t>(foreground_);
    for (int line = 0; line < kGlyphHeightPx; ++line) {
        std::uint8_t* out = &pixels_[static_cast<std::size_t>(((row - 1) * kGlyphHeightPx + line) * kScreenWidthPx + (column - 1) * kGlyphWidthPx)];
        expandGlyphRow(character, line, ink, 0, out);
    }
}

// Moves to column 1 of the next row. On the last two rows the rows above the
// last one scroll up instead and the cursor stays on the row before the last.
void Display::lineEnd()
{
    const int lastRow = textRowsOf(mode_);
    textColumn_ = 1;
    if (textRow_ >= lastRow - 1) {
        scrollText();
        textRow_ = lastRow - 1;
        return;
    }
    ++textRow_;
}

void Display::scrollText()
{
    changed_ = true;
    if (mode_ == Mode::Text) {
        const std::size_t rowCells = kTextColumns;
        std::copy(cells_.begin() + rowCells, cells_.begin() + rowCells * (kTextModeRows - 1), cells_.begin());
        std::fill_n(cells_.begin() + rowCells * (kTextModeRows - 2), rowCells, TextCell{' ', textAttribute_});
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(kScreenWidthPx) * kGlyphHeightPx;
    const std::size_t scrolledRows = kGraphicsTextRows - 1;
    std::memmove(pixels_.data(), pixels_.data() + rowBytes, rowBytes * (scrolledRows - 1));
    std::memset(pixels_.data() + rowBytes * (scrolledRows - 1), 0, rowBytes);
}

}  // namespace xword::screen
