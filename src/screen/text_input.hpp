#pragma once
// Lines and numbers read from a text file's bytes, the way the file channel
// reads them: a line runs up to its CR (a LF after the CR belongs to the line
// end), a number is a field up to a blank, a comma or a CR; NUL bytes are
// dropped from both.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xword::screen {

class TextInput {
public:
    TextInput() = default;
    explicit TextInput(std::string bytes)
        : bytes_(std::move(bytes))
    {
    }

    // The next line without its line end; nothing past the end of the bytes.
    std::optional<std::string> readLine();
    // The next number, or the error number: input past end of file, or an
    // overflow for a field outside the 16-bit range.
    int readNumber(int& value);
    // The bytes not read yet, all of them at once.
    std::string readRest();

private:
    void skipBlanks();

    std::string bytes_;
    std::size_t position_ = 0;
};

}  // namespace xword::screen
