#pragma once
// The narrow interface between the emulated PC and the machine it runs on.
//
// The emulated PC (screen/) calls a Host to show finished frames, to collect
// key presses, to wait without burning CPU and to learn about quit requests.
// A host knows nothing of DOS: key presses cross as plain HostKey values and
// the emulated PC turns them into PC key codes, scan codes and lock states.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace xword::screen {

// One picture to show: colour indexes 0..15, row by row. Graphics frames are
// 640x480; text-mode frames are 640x400 (80x25 cells of 8x16 pixels) and are
// shown in the same 4:3 area, as a VGA monitor shows its 400-line modes.
struct Frame {
    int widthPx = 0;
    int heightPx = 0;
    std::span<const std::uint8_t> pixels;
};

// The host-side identity of a key, independent of any keyboard layout.
enum class HostKeyCode : std::uint8_t {
    Character,   // printable text; `character` holds its code page 437 byte
    Escape, Enter, Backspace, Tab,
    Up, Down, Left, Right,
    Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4,
    Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    NumLock, CapsLock,
};

struct HostKey {
    HostKeyCode code = HostKeyCode::Character;
    std::uint8_t character = 0;  // for HostKeyCode::Character only
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct HostLocks {
    bool numLock = false;
    bool capsLock = false;
};

class Host {
public:
    virtual ~Host() = default;

    // Shows a finished frame. Called only when the picture changed.
    virtual void present(const Frame& frame) = 0;

    // The next key press the host has received, in order; never waits.
    virtual std::optional<HostKey> takeKey() = 0;

    // Blocks until a key press or a quit request arrives, or the time-out runs out.
    virtual void waitForInput(std::chrono::microseconds timeout) = 0;

    // Stays responsive (window events, key presses queued in order) for the
    // given time without consuming any key. Returns early on a quit request.
    virtual void pause(std::chrono::microseconds duration) = 0;

    // The host's real Num Lock and Caps Lock at start.
    virtual HostLocks initialLocks() = 0;

    // True once the window was closed or SIGINT/SIGTERM arrived.
    virtual bool quitRequested() = 0;

    // Called when the program has ended with the given exit code. The host
    // keeps the last frame on display until a key or a quit request, where
    // that makes sense for it.
    virtual void programEnded(int exitCode) = 0;
};

}  // namespace xword::screen
