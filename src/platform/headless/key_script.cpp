/*
 * Turns the text of a key script into the list of inputs a headless run feeds to the game.
 * parseKeyScript walks the text once, skips blanks and comments, and cuts out one token at a time.
 * Each token goes to keyNamed first and to clickNamed only when that finds nothing; both answer
 * with an empty optional for a token they don't know, and the parser turns a double miss into an
 * error. Parsing is all or nothing: the result holds either the inputs in script order or an error
 * and no keys.
 */
#include "platform/headless/key_script.hpp"

#include <array>
#include <optional>
#include <utility>

#include "platform/shared/named_keys.hpp"

namespace xword::platform {

namespace {

using screen::HostInput;
using screen::HostInputCode;

// The array's type and length are deduced from the entries, so a new key needs only a new line,
// but every entry must be a NamedKey.
constexpr std::array kNamedKeys = {
    NamedKey{"UP", HostInputCode::Up},
    NamedKey{"DOWN", HostInputCode::Down},
    NamedKey{"LEFT", HostInputCode::Left},
    NamedKey{"RIGHT", HostInputCode::Right},
    NamedKey{"HOME", HostInputCode::Home},
    NamedKey{"END", HostInputCode::End},
    NamedKey{"PGUP", HostInputCode::PageUp},
    NamedKey{"PGDN", HostInputCode::PageDown},
    NamedKey{"INS", HostInputCode::Insert},
    NamedKey{"DEL", HostInputCode::Delete},
    NamedKey{"ESC", HostInputCode::Escape},
    NamedKey{"ENTER", HostInputCode::Enter},
    NamedKey{"TAB", HostInputCode::Tab},
    NamedKey{"BACKSPACE", HostInputCode::Backspace},
    NamedKey{"F1", HostInputCode::F1},
    NamedKey{"F2", HostInputCode::F2},
    NamedKey{"F3", HostInputCode::F3},
    NamedKey{"F4", HostInputCode::F4},
    NamedKey{"F5", HostInputCode::F5},
    NamedKey{"F6", HostInputCode::F6},
    NamedKey{"F7", HostInputCode::F7},
    NamedKey{"F8", HostInputCode::F8},
    NamedKey{"F9", HostInputCode::F9},
    NamedKey{"F10", HostInputCode::F10},
    NamedKey{"F11", HostInputCode::F11},
    NamedKey{"F12", HostInputCode::F12},
    NamedKey{"KP0", HostInputCode::Keypad0},
    NamedKey{"KP1", HostInputCode::Keypad1},
    NamedKey{"KP2", HostInputCode::Keypad2},
    NamedKey{"KP3", HostInputCode::Keypad3},
    NamedKey{"KP4", HostInputCode::Keypad4},
    NamedKey{"KP5", HostInputCode::Keypad5},
    NamedKey{"KP6", HostInputCode::Keypad6},
    NamedKey{"KP7", HostInputCode::Keypad7},
    NamedKey{"KP8", HostInputCode::Keypad8},
    NamedKey{"KP9", HostInputCode::Keypad9},
    NamedKey{"KPPERIOD", HostInputCode::KeypadPeriod},
    NamedKey{"KPENTER", HostInputCode::KeypadEnter},
    NamedKey{"KPPLUS", HostInputCode::KeypadPlus},
    NamedKey{"KPMINUS", HostInputCode::KeypadMinus},
    NamedKey{"KPMULTIPLY", HostInputCode::KeypadMultiply},
    NamedKey{"KPDIVIDE", HostInputCode::KeypadDivide},
    NamedKey{"NUMLOCK", HostInputCode::NumLock},
    NamedKey{"CAPSLOCK", HostInputCode::CapsLock},
};

struct NamedCharacter {
    std::string_view name;
    char character;
};

// Characters that can't stand for themselves in a script: a space would separate tokens, and a
// lone '/' or '\' is refused by the single-character branch of keyNamed.
constexpr std::array kNamedCharacters = {
    NamedCharacter{"SPACE", ' '},
    NamedCharacter{"BACKSLASH", '\\'},
    NamedCharacter{"SLASH", '/'},
};

HostInput typed(char character, bool shift)
{
    // Fields not named here, such as the pointer position, keep their defaults.
    return HostInput{.code = HostInputCode::Character,
                   .character = static_cast<std::uint8_t>(character),
                   .shift = shift};
}

std::optional<HostInput> keyNamed(std::string_view token)
{
    // One-character tokens are settled here and never reach the tables. 'a' gives 'a' without
    // Shift, 'A' gives 'A' with Shift, and '7' gives '7' without Shift.
    if (token.size() == 1) {
        const char c = token[0];
        if (c >= 'a' && c <= 'z')
            return typed(c, false);
        if (c >= 'A' && c <= 'Z')
            return typed(c, true);
        if (c >= '0' && c <= '9')
            return typed(c, false);
        return std::nullopt;
    }
    // This call has two arguments, so it picks the table lookup overload and doesn't recurse.
    if (const std::optional<HostInputCode> code = keyNamed(kNamedKeys, token))
        return HostInput{.code = *code};
    for (const NamedCharacter& named : kNamedCharacters) {
        if (named.name == token)
            return typed(named.character, false);
    }
    return std::nullopt;
}

// "CLICK:x,y": a pointer press on the screen pixel (x, y), each a whole
// number from 0 (640x480 screen pixels; the game decides what lies there).
std::optional<HostInput> clickNamed(std::string_view token)
{
    constexpr std::string_view prefix = "CLICK:";
    if (!token.starts_with(prefix))
        return std::nullopt;
    token.remove_prefix(prefix.size());
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Accepts one to four digits and nothing else, so no sign or space passes and the value stays
    // at most 9999, far from overflowing an int. "640" builds up as 6, 64, 640.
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
    const std::optional<int> x = number(token.substr(0, comma));
    // For "CLICK:12,34" the comma is at index 2 after the prefix is removed, giving x = 12 and y =
    // 34. A second comma lands in this part and fails the digit check; a comma at the very end
    // leaves an empty part, which fails too.
    const std::optional<int> y = number(token.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return HostInput{.code = HostInputCode::PointerPress, .xPx = *x, .yPx = *y};
}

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
        // A comment is recognised only where a token could start; a '#' inside a token stays part
        // of it.
        if (text[position] == '#') {
            const std::size_t lineEnd = text.find('\n', position);
            // The npos case needs its own branch: npos + 1 wraps to 0 and would restart the scan
            // from the beginning.
            position = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        const std::string_view token = text.substr(position, end - position);
        std::optional<HostInput> key = keyNamed(token);
        if (!key)
            key = clickNamed(token);
        if (!key) {
            // Drops the keys read so far, so a script with a mistake near its end isn't played in
            // part.
            script.keys.clear();
            script.error = "unknown key name '" + std::string(token) + "'";
            return script;
        }
        script.keys.push_back(*key);
        position = end;
    }
    return script;
}

}  // namespace xword::platform
