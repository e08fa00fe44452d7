#pragma once
// Typed text in the character set of the game's screen, code page 437.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace xword::platform {

// The code page 437 byte that shows `codePoint`, for printable characters
// only (32..126 and 128..255); control characters and anything the code page
// cannot show give nothing.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint);

// The printable code page 437 bytes of UTF-8 `text`, in order; characters the
// code page cannot show and malformed bytes are left out.
std::vector<std::uint8_t> cp437FromUtf8(std::string_view text);

}  // namespace xword::platform
