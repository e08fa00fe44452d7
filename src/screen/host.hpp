#pragma once
// The narrow interface between the emulated PC and the machine it runs on.
//
// The emulated PC (screen/) calls a Host to show finished frames, to collect
// key presses, to learn about quit requests, to tell the time and to wait
// without burning CPU. Everything timed (the counting loops' time line, when
// a key read waits) is decided by the emulated PC from the host's clock.
// A host knows nothing of DOS: key presses cross as plain HostInput values and
// the emulated PC turns them into PC key codes, scan codes and lock states.
// Pointer presses cross in the same queue, so their order with the keys is
// kept; a host reports only the frame pixel a press fell on.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "screen/shown.hpp"

namespace xword::screen {

// A rectangle of a frame, in its pixels.
struct FrameRect {
    int xPx = 0;
    int yPx = 0;
    int widthPx = 0;
    int heightPx = 0;
    friend bool operator==(FrameRect, FrameRect) = default;
};

// One picture to show: colour indexes 0..15, row by row. Graphics frames are
// 640x480; text-mode frames are 640x400 (80x25 cells of 8x16 pixels) and are
// shown in the same 4:3 area, as a VGA monitor shows its 400-line modes.
//
// `changed` covers every pixel that differs from the frame presented before
// it (all of a frame whose size differs from that one's), each rectangle
// within the frame, so a host that keeps what it shows may redraw just
// those rectangles; `pixels` is always the whole picture, for a host that
// must show it all again.
struct Frame {
    int widthPx = 0;
    int heightPx = 0;
    std::span<const std::uint8_t> pixels;
    std::span<const FrameRect> changed{};
    // The game's account of what the picture shows (screen/shown.hpp), for
    // a host that tells it in words; null where the game gives none.
    const ShownGame* shown = nullptr;
};

// What the host received: a key, by its host-side identity, independent of
// any keyboard layout; or one of the two inputs that are not keys, a press
// on the picture and the keyboard's lock states.
enum class HostInputCode : std::uint8_t {
    Character,   // printable text; `character` holds its code page 437 byte
    Escape, Enter, Backspace, Tab,
    Up, Down, Left, Right,
    Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4,
    Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    NumLock, CapsLock,
    // Not a key: a left-button press or a tap on the picture. `xPx` and
    // `yPx` hold the pixel of the frame on display under it (see
    // screen/picture_area.hpp); presses on the black bars are not reported.
    PointerPress,
    // Not a key: the keyboard's Num Lock and Caps Lock, in `numLock` and
    // `capsLock`, as the host learned them (a window, when it first gains
    // the keyboard focus).
    LockStates,
};

// One input from the host, in the order it came: a key press, a pointer
// press or the lock states.
struct HostInput {
    HostInputCode code = HostInputCode::Character;
    std::uint8_t character = 0;  // for HostInputCode::Character only
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    int xPx = 0;  // for HostInputCode::PointerPress only
    int yPx = 0;
    bool numLock = false;  // for HostInputCode::LockStates only
    bool capsLock = false;
};

// The host's clock: real time in a window, virtual time where the host
// decides how time passes.
using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// What ends a wait before its deadline, besides a quit request.
enum class Wake {
    OnInput,  // a key press waiting to be taken
    Never,    // nothing: the wait runs to its deadline
};

class Host {
public:
    virtual ~Host() = default;

    // Shows a finished frame. Called only when the picture changed.
    virtual void present(const Frame& frame) = 0;

    // The next input the host has received (a key press, a pointer press,
    // the lock states), in order; never waits.
    virtual std::optional<HostInput> takeInput() = 0;

    // True when a key press or pointer press was received and waits to be
    // taken, typed ahead of the game; never waits. A host whose keys are
    // typed only as the game asks for them has none waiting.
    virtual bool inputWaiting() = 0;

    // True once the window was closed or SIGINT/SIGTERM arrived.
    virtual bool quitRequested() = 0;

    // The time now on the host's clock.
    virtual TimePoint now() = 0;

    // Stays responsive (window events handled, key presses queued in order,
    // none taken) until `deadline`, without using the CPU. With
    // Wake::OnInput it returns as soon as a key press waits; a quit request
    // ends any wait. TimePoint::max() is no deadline at all.
    virtual void wait(TimePoint deadline, Wake wake) = 0;
};

}  // namespace xword::screen
