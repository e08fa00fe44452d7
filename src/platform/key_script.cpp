/*
 * Reads a key script, a text of blank-separated names, into the sequence of host keys it stands
 * for. The loop in parseKeyScript finds each token's bounds, then asks keyNamed and, failing that,
 * clickNamed to translate it. Those two share no state and report an unknown token as an empty
 * optional, which leaves the error message to the parser. The first unknown token ends the parse
 * and discards the keys collected before it. An empty text, or one with only blanks and comments,
 * gives no keys and no error.
 */
#include "platform/key_script.hpp"

#include <array>
#include <optional>
#include <utility>

#include "platform/named_keys.hpp"

namespace xword::platform {

namespace {

using screen::HostKey;
using screen::HostKeyCode;

constexpr std::array kNamedKeys = {
    NamedKey{"UP", HostKeyCode::Up},
    NamedKey{"DOWN", HostKeyCode::Down},
    NamedKey{"LEFT", HostKeyCode::Left},
    NamedKey{"RIGHT", HostKeyCode::Right},
    NamedKey{"HOME", HostKeyCode::Home},
    NamedKey{"END", HostKeyCode::End},
    NamedKey{"PGUP", HostKeyCode::PageUp},
    NamedKey{"PGDN", HostKeyCode::PageDown},
    NamedKey{"INS", HostKeyCode::Insert},
    NamedKey{"DEL", HostKeyCode::Delete},
    NamedKey{"ESC", HostKeyCode::Escape},
    NamedKey{"ENTER", HostKeyCode::Enter},
    NamedKey{"TAB", HostKeyCode::Tab},
    NamedKey{"BACKSPACE", HostKeyCode::Backspace},
    NamedKey{"F1", HostKeyCode::F1},
    NamedKey{"F2", HostKeyCode::F2},
    NamedKey{"F3", HostKeyCode::F3},
    NamedKey{"F4", HostKeyCode::F4},
    NamedKey{"F5", HostKeyCode::F5},
    NamedKey{"F6", HostKeyCode::F6},
    NamedKey{"F7", HostKeyCode::F7},
    NamedKey{"F8", HostKeyCode::F8},
    NamedKey{"F9", HostKeyCode::F9},
    NamedKey{"F10", HostKeyCode::F10},
    NamedKey{"F11", HostKeyCode::F11},
    NamedKey{"F12", HostKeyCode::F12},
    NamedKey{"KP0", HostKeyCode::Keypad0},
    NamedKey{"KP1", HostKeyCode::Keypad1},
    NamedKey{"KP2", HostKeyCode::Keypad2},
    NamedKey{"KP3", HostKeyCode::Keypad3},
    NamedKey{"KP4", HostKeyCode::Keypad4},
    NamedKey{"KP5", HostKeyCode::Keypad5},
    NamedKey{"KP6", HostKeyCode::Keypad6},
    NamedKey{"KP7", HostKeyCode::Keypad7},
    NamedKey{"KP8", HostKeyCode::Keypad8},
    NamedKey{"KP9", HostKeyCode::Keypad9},
    NamedKey{"KPPERIOD", HostKeyCode::KeypadPeriod},
    NamedKey{"KPENTER", HostKeyCode::KeypadEnter},
    NamedKey{"KPPLUS", HostKeyCode::KeypadPlus},
    NamedKey{"KPMINUS", HostKeyCode::KeypadMinus},
    NamedKey{"KPMULTIPLY", HostKeyCode::KeypadMultiply},
    NamedKey{"KPDIVIDE", HostKeyCode::KeypadDivide},
    NamedKey{"NUMLOCK", HostKeyCode::NumLock},
    NamedKey{"CAPSLOCK", HostKeyCode::CapsLock},
};

struct NamedCharacter {
    std::string_view name;
    char character;
};

// These names match exactly, capitals included. They yield typed characters rather than key codes
// of their own, which is why they sit apart from kNamedKeys.
constexpr std::array kNamedCharacters = {
    NamedCharacter{"SPACE", ' '},
    NamedCharacter{"BACKSLASH", '\\'},
    NamedCharacter{"SLASH", '/'},
};

// The character is stored as given, so a capital letter arrives as the capital itself plus the
// Shift flag, not as a small letter with Shift.
HostKey typed(char character, bool shift)
{
    return HostKey{.code = HostKeyCode::Character,
                   .character = static_cast<std::uint8_t>(character),
                   .shift = shift};
}

std::optional<HostKey> keyNamed(std::string_view token)
{
    if (token.size() == 1) {
        const char c = token[0];
        if (c >= 'a' && c <= 'z')
            return typed(c, false);
        if (c >= 'A' && c <= 'Z')
            return typed(c, true);
        if (c >= '0' && c <= '9')
            return typed(c, false);
        // Other single characters, such as '/' or ';', stop here; clickNamed then refuses them as
        // well, since they lack its prefix.
        return std::nullopt;
    }
    if (const std::optional<HostKeyCode> code = keyNamed(kNamedKeys, token))
        return HostKey{.code = *code};
    for (const NamedCharacter& named : kNamedCharacters) {
        if (named.name == token)
            return typed(named.character, false);
    }
    return std::nullopt;
}

// "CLICK:x,y": a pointer press on the screen pixel (x, y), each a whole
// number from 0 (640x480 screen pixels; the game decides what lies there).
std::optional<HostKey> clickNamed(std::string_view token)
{
    constexpr std::string_view prefix = "CLICK:";
    if (!token.starts_with(prefix))
        return std::nullopt;
    token.remove_prefix(prefix.size());
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // The length limit counts digits, not size: "0007" is 7, but "00007" is refused. It also keeps
    // the running value within an int.
    const auto number = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 4)
            return std::nullopt;
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    // Both halves must parse before a press is built, so "CLICK:,5" and "CLICK:5," are refused
    // rather than read as zero.
    const std::optional<int> x = number(token.substr(0, comma));
    const std::optional<int> y = number(token.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return HostKey{.code = HostKeyCode::PointerPress, .xPx = *x, .yPx = *y};
}

// A fixed set of characters keeps the result independent of the locale, and a negative char value
// is simply not blank.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

KeyScript parseKeyScript(std::string_view text)
{
    KeyScript script;
    std::size_t position = 0;
    while (position < text.size()) {
        if (isBlank(text[position])) {
            ++position;
            continue;
        }
        if (text[position] == '#') {
            const std::size_t lineEnd = text.find('\n', position);
            // Continues after the line break, or ends the loop when the comment is on the last
            // line and no line break follows.
            position = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
            continue;
        }
        std::size_t end = position;
        // The character at `position` is already known not to be blank, so the token has at least
        // one character and each pass moves forward. In "UP  a" the first token spans 0 to 2, and
        // the next starts at 4.
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        const std::string_view token = text.substr(position, end - position);
        std::optional<HostKey> key = keyNamed(token);
        if (!key)
            key = clickNamed(token);
        if (!key) {
            script.keys.clear();
            // Copies the token into the message, so the error doesn't depend on the script text
            // staying alive.
            script.error = "unknown key name '" + std::string(token) + "'";
            return script;
        }
        script.keys.push_back(*key);
        // Resumes at the blank that ended the token, or at the end of the text, which finishes the
        // loop.
        position = end;
    }
    return script;
}

}  // namespace xword::platform
