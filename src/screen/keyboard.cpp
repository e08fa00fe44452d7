#include "screen/keyboard.hpp"

#include "screen/program_end.hpp"

namespace xword::screen {

namespace {

// How a host key becomes a key string.
enum class KeyKind : std::uint8_t {
    Ordinary,  // its character
    Extended,  // character 0 and its scan code
    Keypad,    // its character under Num Lock (inverted by Shift), else as Extended
};

struct KeyMeaning {
    HostInputCode code;
    KeyKind kind;
    char character;
    std::uint8_t scanCode;
};

// The scan code of function key n, 1..10.
constexpr std::uint8_t functionKey(int n)
{
    return static_cast<std::uint8_t>(scan::kF1 + n - 1);
}

// Every key with a fixed meaning; printable text and the lock keys are
// translated apart.
constexpr KeyMeaning kKeyMeanings[] = {
    {HostInputCode::Escape, KeyKind::Ordinary, '\x1B', 0},
    {HostInputCode::Enter, KeyKind::Ordinary, '\r', 0},
    {HostInputCode::KeypadEnter, KeyKind::Ordinary, '\r', 0},
    {HostInputCode::Backspace, KeyKind::Ordinary, '\b', 0},
    {HostInputCode::Tab, KeyKind::Ordinary, '\t', 0},
    {HostInputCode::KeypadDivide, KeyKind::Ordinary, '/', 0},
    {HostInputCode::KeypadMultiply, KeyKind::Ordinary, '*', 0},
    {HostInputCode::KeypadMinus, KeyKind::Ordinary, '-', 0},
    {HostInputCode::KeypadPlus, KeyKind::Ordinary, '+', 0},
    {HostInputCode::Up, KeyKind::Extended, 0, scan::kUp},
    {HostInputCode::Down, KeyKind::Extended, 0, scan::kDown},
    {HostInputCode::Left, KeyKind::Extended, 0, scan::kLeft},
    {HostInputCode::Right, KeyKind::Extended, 0, scan::kRight},
    {HostInputCode::Home, KeyKind::Extended, 0, scan::kHome},
    {HostInputCode::End, KeyKind::Extended, 0, scan::kEnd},
    {HostInputCode::PageUp, KeyKind::Extended, 0, scan::kPageUp},
    {HostInputCode::PageDown, KeyKind::Extended, 0, scan::kPageDown},
    {HostInputCode::Insert, KeyKind::Extended, 0, scan::kInsert},
    {HostInputCode::Delete, KeyKind::Extended, 0, scan::kDelete},
    {HostInputCode::F1, KeyKind::Extended, 0, functionKey(1)},
    {HostInputCode::F2, KeyKind::Extended, 0, functionKey(2)},
    {HostInputCode::F3, KeyKind::Extended, 0, functionKey(3)},
    {HostInputCode::F4, KeyKind::Extended, 0, functionKey(4)},
    {HostInputCode::F5, KeyKind::Extended, 0, functionKey(5)},
    {HostInputCode::F6, KeyKind::Extended, 0, functionKey(6)},
    {HostInputCode::F7, KeyKind::Extended, 0, functionKey(7)},
    {HostInputCode::F8, KeyKind::Extended, 0, functionKey(8)},
    {HostInputCode::F9, KeyKind::Extended, 0, functionKey(9)},
    {HostInputCode::F10, KeyKind::Extended, 0, functionKey(10)},
    {HostInputCode::F11, KeyKind::Extended, 0, scan::kF11},
    {HostInputCode::F12, KeyKind::Extended, 0, scan::kF12},
    {HostInputCode::Keypad0, KeyKind::Keypad, '0', scan::kInsert},
    {HostInputCode::Keypad1, KeyKind::Keypad, '1', scan::kEnd},
    {HostInputCode::Keypad2, KeyKind::Keypad, '2', scan::kDown},
    {HostInputCode::Keypad3, KeyKind::Keypad, '3', scan::kPageDown},
    {HostInputCode::Keypad4, KeyKind::Keypad, '4', scan::kLeft},
    {HostInputCode::Keypad5, KeyKind::Keypad, '5', scan::kKeypadCentre},
    {HostInputCode::Keypad6, KeyKind::Keypad, '6', scan::kRight},
    {HostInputCode::Keypad7, KeyKind::Keypad, '7', scan::kHome},
    {HostInputCode::Keypad8, KeyKind::Keypad, '8', scan::kUp},
    {HostInputCode::Keypad9, KeyKind::Keypad, '9', scan::kPageUp},
    {HostInputCode::KeypadPeriod, KeyKind::Keypad, '.', scan::kDelete},
};

// The fixed meaning of a host key; null for printable text, the lock keys
// and what is no key at all.
const KeyMeaning* meaningOf(HostInputCode code)
{
    for (const KeyMeaning& meaning : kKeyMeanings) {
        if (meaning.code == code)
            return &meaning;
    }
    return nullptr;
}

// A letter typed under Caps Lock, which inverts what Shift asks for, as on
// a PC; any other character as it is.
char typedCharacter(const HostInput& key, bool capsLock)
{
    const char c = static_cast<char>(key.character);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter)
        return c;
    const bool capital = key.shift != capsLock;
    const char base = static_cast<char>(c | 0x20);
    return capital ? static_cast<char>(base - 'a' + 'A') : base;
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

std::optional<std::string> Keyboard::translate(const HostInput& key)
{
    if (takeLockKey(key))
        return std::nullopt;
    if (key.ctrl || key.alt)
        return std::nullopt;
    if (key.code == HostInputCode::Character)
        return std::string(1, typedCharacter(key, (statusByte_ & kCapsLockBit) != 0));
    const KeyMeaning* meaning = meaningOf(key.code);
    if (!meaning)
        return std::nullopt;
    switch (meaning->kind) {
    case KeyKind::Ordinary: return std::string(1, meaning->character);
    case KeyKind::Extended: return extendedKey(meaning->scanCode);
    case KeyKind::Keypad: break;
    }
    // Num Lock (inverted by Shift) makes the keypad type digits; otherwise
    // it gives the cursor keys.
    const bool digits = key.shift != ((statusByte_ & kNumLockBit) != 0);
    return digits ? std::string(1, meaning->character) : extendedKey(meaning->scanCode);
}

// Lock keys toggle their bits; the keyboard's lock states, when the host
// learns them, set them.
bool Keyboard::takeLockKey(const HostInput& key)
{
    switch (key.code) {
    case HostInputCode::NumLock: statusByte_ ^= kNumLockBit; return true;
    case HostInputCode::CapsLock: statusByte_ ^= kCapsLockBit; return true;
    case HostInputCode::LockStates:
        statusByte_ = static_cast<std::uint8_t>((statusByte_ & ~(kNumLockBit | kCapsLockBit)) |
                                                (key.numLock ? kNumLockBit : 0) | (key.capsLock ? kCapsLockBit : 0));
        return true;
    default: return false;
    }
}

std::optional<Input> Keyboard::nextInput(Presses presses)
{
    while (const std::optional<HostInput> key = host_.takeInput()) {
        if (key->code == HostInputCode::PointerPress) {
            if (presses == Presses::Take)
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
std::optional<Input> Keyboard::pollInput(Presses presses)
{
    const Input esc{.key = std::string(kEscKey), .press = std::nullopt};
    if (host_.quitRequested())
        return esc;
    if (std::optional<Input> input = nextInput(presses))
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
Input Keyboard::readInput(Presses presses)
{
    beforeRead();
    std::optional<Input> input = pollInput(presses);
    if (!input && idle_) {
        beforeWait();
        host_.wait(TimePoint::max(), Wake::OnInput);
        input = pollInput(presses);
    }
    idle_ = !input;
    return input.value_or(Input{});
}

std::string Keyboard::readKey()
{
    return readInput(Presses::PassOver).key;
}

Input Keyboard::readInput()
{
    return readInput(Presses::Take);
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
        if (std::optional<Input> input = nextInput(Presses::PassOver)) {
            idle_ = false;
            return input->key.substr(0, 1);
        }
        beforeWait();
        host_.wait(TimePoint::max(), Wake::OnInput);
    }
}

}  // namespace xword::screen
