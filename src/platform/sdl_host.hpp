#pragma once
// The window host: the game's screen in a desktop window, its keys from the
// desktop's keyboard.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/host.hpp"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace xword::platform {

// Turns the window's keyboard events into key presses for the game, one per
// host key press.
//
// Printable keys are taken from the text events, so the desktop's keyboard
// layout decides what a key types; keys with a name of their own (cursor,
// function and keypad keys, Esc, Enter, ...) are taken from their key-down
// events. The text event a named key also produces (a keypad digit types
// its digit) is dropped, and so is everything pressed with Ctrl, Alt or the
// system key held.
class SdlKeyTranslator {
public:
    // Appends the key presses that `event` gives to `keys`.
    void translate(const SDL_Event& event, std::deque<screen::HostKey>& keys);

private:
    // The last key down gave its key already, or gave nothing on purpose,
    // so the text it produces is not a second key.
    bool textConsumed_ = false;
    // Shift was held on the last key down, whose text may follow.
    bool shift_ = false;
};

// The keyboard's own lock states.
struct KeyboardLocks {
    bool numLock = false;
    bool capsLock = false;
};

enum class WindowStart { Window, FullScreen };

// The game's window on the desktop. Waits happen in the desktop's event
// queue, so a waiting game sleeps. Left-button presses and finger taps on
// the picture reach the game as pointer presses, in order with the keys.
class SdlHost final : public screen::Host {
public:
    SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost() override;

    // Opens the window, or the full screen; on failure says why in one line.
    std::optional<std::string> open(WindowStart start);

    void present(const screen::Frame& frame) override;
    std::optional<screen::HostKey> takeKey() override;
    bool quitRequested() override;
    screen::TimePoint now() override;
    void wait(screen::TimePoint deadline, screen::Wake wake) override;

    // The keyboard's real Num Lock and Caps Lock, as the window learns them
    // on gaining the keyboard focus.
    KeyboardLocks keyboardLocks();

    // Keeps the last frame on display until a key press or a quit request.
    void keepLastScreenUntilKey();

private:
    void handleQueuedEvents();
    void handle(const SDL_Event& event);
    void redraw();
    void toggleFullScreen();
    void pointerPressAt(double xFraction, double yFraction);
    bool createTexture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoStarted_ = false;

    // The frame on display, kept to show it again after a resize or a lost
    // texture.
    std::vector<std::uint32_t> argb_;
    int frameWidthPx_ = 0;
    int frameHeightPx_ = 0;

    SdlKeyTranslator translator_;
    std::deque<screen::HostKey> keys_;
    bool quit_ = false;
};

struct SdlHostResult {
    std::unique_ptr<SdlHost> host;
    std::string error;  // one line, set when there is no host
};

// Opens the game's window, or says in one line why there is no display to
// open it on.
SdlHostResult createSdlHost(WindowStart start = WindowStart::Window);

}  // namespace xword::platform
