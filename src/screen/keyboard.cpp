#include "screen/keyboard.hpp"

#include "screen/program_end.hpp"

namespace xword::screen {

namespace {

struct KeypadKey {
    char character;
    std::uint8_t scanCode;
};

KeypadKey keypadKey(HostKeyCode code)
{
    switch (code) {
    case HostKeyCode::Keypad0: return {'0', scan::kInsert};
    case HostKeyCode::Keypad1: return {'1', scan::kEnd};
    case HostKeyCode::Keypad2: return {'2', scan::kDown};
    case HostKeyCode::Keypad3: return {'3', scan::kPageDown};
    case HostKeyCode::Keypad4: return {'4', scan::kLeft};
    case HostKeyCode::Keypad5: return {'5', scan::kKeypadCentre};
    case HostKeyCode::Keypad6: return {'6', scan::kRight};
    case HostKeyCode::Keypad7: return {'7', scan::kHome};
    case HostKeyCode::Keypad8: return {'8', scan::kUp};
    case HostKeyCode::Keypad9: return {'9', scan::kPageUp};
    default: return {'.', scan::kDelete};
    }
}

}  // namespace

std::string upperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

Keyboard::Keyboard(Host& host)
    : host_(host)
{
}

std::optional<std::string> Keyboard::translate(const HostKey& key)
{
    using enum HostKeyCode;
    if (key.code == NumLock) {
        statusByte_ ^= kNumLockBit;
        return std::nullopt;
    }
    if (key.code == CapsLock) {
        statusByte_ ^= kCapsLockBit;
        return std::nullopt;
    }
    if (key.code == LockStates) {
        statusByte_ = static_cast<std::uint8_t>((statusByte_ & ~(kNumLockBit | kCapsLockBit)) |
                                                (key.numLock ? kNumLockBit : 0) | (key.capsLock ? kCapsLockBit : 0));
        return std::nullopt;
    }
    if (key.ctrl || key.alt)
        return std::nullopt;

    switch (key.code) {
    case Character: {
        char c = static_cast<char>(key.character);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) {
            // Caps Lock inverts what Shift asks for, as on a PC.
            const bool capital = key.shift != ((statusByte_ & kCapsLockBit) != 0);
            const char base = static_cast<char>(c | 0x20);
            c = capital ? static_cast<char>(base - 'a' + 'A') : base;
        }
        return std::string(1, c);
    }
    case Escape: return std::string(kEscKey);
    case Enter:
    case KeypadEnter: return std::string(1, '\r');
    case Backspace: return std::string(1, '\b');
    case Tab: return std::string(1, '\t');
    case Up: return extendedKey(scan::kUp);
    case Down: return extendedKey(scan::kDown);
    case Left: return extendedKey(scan::kLeft);
    case Right: return extendedKey(scan::kRight);
    case Home: return extendedKey(scan::kHome);
    case End: return extendedKey(scan::kEnd);
    case PageUp: return extendedKey(scan::kPageUp);
    case PageDown: return extendedKey(scan::kPageDown);
    case Insert: return extendedKey(scan::kInsert);
    case Delete: return extendedKey(scan::kDelete);
    case F11: return extendedKey(scan::kF11);
    case F12: return extendedKey(scan::kF12);
    case KeypadDivide: return std::string(1, '/');
    case KeypadMultiply: return std::string(1, '*');
    case KeypadMinus: return std::string(1, '-');
    case KeypadPlus: return std::string(1, '+');
    default: break;
    }
    if (key.code >= F1 && key.code <= F10)
        return extendedKey(static_cast<std::uint8_t>(scan::kF1 + (static_cast<int>(key.code) - static_cast<int>(F1))));
    if ((key.code >= Keypad0 && key.code <= Keypad9) || key.code == KeypadPeriod) {
        // Num Lock (inverted by Shift) makes the keypad type digits; otherwise
        // it gives the cursor keys.
        const KeypadKey keypad = keypadKey(key.code);
        const bool digits = key.shift != ((statusByte_ & kNumLockBit) != 0);
        return digits ? std::string(1, keypad.character) : extendedKey(keypad.scanCode);
    }
    return std::nullopt;
}

std::optional<Input> Keyboard::nextInput(bool takePresses)
{
    while (const std::optional<HostKey> key = host_.takeKey()) {
        if (key->code == HostKeyCode::PointerPress) {
            if (takePresses)
                return Input{.key = {}, .press = Pixel{key->xPx, key->yPx}};
            continue;
        }
        if (std::optional<std::string> pcKey = translate(*key))
            return Input{.key = std::move(*pcKey), .press = std::nullopt};
    }
    return std::nullopt;
}

// A quit request goes before any keys typed ahead: closing the window
// answers at once, however many keys wait. The host may learn of one only
// while it looks for keys, so it is asked again after that.
std::optional<Input> Keyboard::pollInput(bool takePresses)
{
    const Input esc{.key = std::string(kEscKey), .press = std::nullopt};
    if (host_.quitRequested())
        return esc;
    if (std::optional<Input> input = nextInput(takePresses))
        return input;
    if (host_.quitRequested())
        return esc;
    return std::nullopt;
}

// Keys typed ahead are about to change the picture again: it is shown once
// they are taken, or before the keyboard waits for more.
void Keyboard::beforeRead()
{
    if (beforeInput_ && !host_.inputWaiting())
        beforeInput_();
}

void Keyboard::beforeWait()
{
    if (beforeInput_)
        beforeInput_();
}

// A loop of reads that find nothing would otherwise keep the CPU busy; a
// loop that draws or counts between its reads (the title screen's blinking
// prompt) keeps its own pace, as on a PC.
Input Keyboard::readInput(bool takePresses)
{
    beforeRead();
    std::optional<Input> input = pollInput(takePresses);
    if (!input && idle_) {
        beforeWait();
        host_.wait(TimePoint::max(), Wake::OnInput);
        input = pollInput(takePresses);
    }
    idle_ = !input;
    return input.value_or(Input{});
}

std::string Keyboard::readKey()
{
    return readInput(false).key;
}

Input Keyboard::readInput()
{
    return readInput(true);
}

std::string Keyboard::waitKey()
{
    for (;;) {
        beforeRead();
        if (host_.quitRequested()) {
            if (quitHandler_)
                quitHandler_();
            throw ProgramEnd{0};
        }
        if (std::optional<Input> input = nextInput(false)) {
            idle_ = false;
            return input->key.substr(0, 1);
        }
        beforeWait();
        host_.wait(TimePoint::max(), Wake::OnInput);
    }
}

}  // namespace xword::screen
