/*
 * Copies printable ASCII unchanged and expands each other byte into a four-character hex escape.
 */
#include "platform/shared/printable_text.hpp"

#include <cstdio>

namespace xword::platform {

std::string printable(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
            continue;
        }
        // Room for backslash, x, two digits and the terminating null: byte 0x1B gives \x1B.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}

}  // namespace xword::platform
