/*
 * Converts typed text to the screen's character bytes: each UTF-8 sequence is decoded to a code
 * point, then matched against printable ASCII or the upper-half table. Input that cannot be
 * decoded or has no byte is skipped without an error, so the result may be shorter than the text,
 * or empty. For example, the bytes C3 A9 decode to 0xE9, found at index 2 of the table, which
 * gives 0x82.
 */
#include "platform/shared/cp437.hpp"

#include <array>

namespace xword::platform {

namespace {

// The Unicode character of each code page 437 byte from 128 to 255.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Lies above 0x10FFFF, the last Unicode code point, so no decoded character can equal it.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at `text[position]` and moves past it; a
// malformed sequence moves one byte and gives kMalformed.
char32_t nextCodePoint(std::string_view text, std::size_t& position)
{
    // The cast matters where char is signed: a byte from 0x80 up would be negative and pass as
    // ASCII.
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80)
        return lead;
    int continuationCount = 0;
    char32_t codePoint = 0;
    // The lowest code point that needs this many bytes; a smaller result is an overlong form, such
    // as C0 80 for 0, and is refused below.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuationCount = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return kMalformed;
    }
    const std::size_t start = position;
    for (int i = 0; i < continuationCount; ++i) {
        if (position >= text.size() || (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80) {
            // Back to just after the lead byte, so a valid character that follows a cut-off
            // sequence is not lost: C3 41 gives one malformed byte, then the letter A.
            position = start;
            return kMalformed;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[position++]) & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF) {
        position = start;
        return kMalformed;
    }
    return codePoint;
}

}  // namespace

std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint)
{
    if (codePoint >= 0x20 && codePoint <= 0x7E)
        return static_cast<std::uint8_t>(codePoint);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == codePoint)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> cp437FromUtf8(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    // Each call moves position by at least one byte, even on malformed input, so the loop ends.
    while (position < text.size()) {
        const char32_t codePoint = nextCodePoint(text, position);
        if (codePoint == kMalformed)
            continue;
        if (const auto byte = cp437FromUnicode(codePoint))
            bytes.push_back(*byte);
    }
    return bytes;
}

}  // namespace xword::platform
