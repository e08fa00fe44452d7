#pragma once
// The window host: the game's screen in a desktop window, its keys from the
// desktop's keyboard.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture_scaler.hpp"
#include "screen/host.hpp"

union SDL_Event;
struct SDL_Rect;
struct SDL_Window;
struct SDL_Surface;

namespace xword::platform {

// Turns the window's keyboard events into key presses for the game, one per
// host key press.
//
// Printable keys are taken from the text events, so the desktop's keyboard
// layout decides what a key types; keys with a name of their own (cursor,
// function and keypad keys, Esc, Enter, ...) are taken from their key-down
// events. The text event a named key also produces (a keypad digit types
// its digit) is dropped, and so is everything pressed with Ctrl, Alt or the
// system key held. A letter key that gives no text, or none the code page
// has (after a dead key it does not combine with, or combines into a letter
// the code page lacks), types the letter the layout puts on the key.
class SdlKeyTranslator {
public:
    // Appends the key presses that `event` gives to `keys`.
    void translate(const SDL_Event& event, std::deque<screen::HostKey>& keys);

private:
    void keyDown(const SDL_Event& event, std::deque<screen::HostKey>& keys);
    // Types the letter of the last key down if no text came for it.
    void typeMissingLetter(std::deque<screen::HostKey>& keys);

    // The last key down gave its key already, or gave nothing on purpose,
    // so the text it produces is not a second key.
    bool textConsumed_ = false;
    // Shift was held on the last key down, whose text may follow.
    bool shift_ = false;
    // The letter of the last key down, in code page 437, until its text
    // comes; 0 for a key that is not a letter or whose text came.
    std::uint8_t letterWithoutText_ = 0;
    int letterScancode_ = 0;
};

enum class WindowStart { Window, FullScreen };

// The game's window on the desktop. Waits happen in the desktop's event
// queue, so a waiting game sleeps. Left-button presses and finger taps on
// the picture reach the game as pointer presses, in order with the keys.
//
// The picture is drawn into the window's own surface in memory, and only
// the rectangles a frame changed are scaled into it and sent to the
// desktop; the whole window is drawn again when the desktop asks (exposed,
// resized, full screen). The window is shown with its first frame already
// drawn. The keyboard's lock states reach the game, as a LockStates key,
// when the window first gains the keyboard focus, where the desktop tells
// them.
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
    bool inputWaiting() override;
    bool quitRequested() override;
    screen::TimePoint now() override;
    void wait(screen::TimePoint deadline, screen::Wake wake) override;

    // The window, for the benchmarks and tests that look into its surface.
    SDL_Window* window() const { return window_; }

    // Keeps the last frame on display until a key press or a quit request.
    void keepLastScreenUntilKey();

private:
    void handleQueuedEvents();
    void handle(const SDL_Event& event);
    // The window's surface as the scaler draws into it; nothing when the
    // desktop gives none.
    std::optional<OutputPicture> outputPicture();
    // True when the surface holds the frame, drawn there before.
    bool showsFrame(const OutputPicture& picture) const;
    // Draws all of the frame into the surface. The picture comes by value:
    // a reference makes g++ 12 warn, wrongly, of a dangling pointer under
    // Debian's hardening flags.
    void drawWhole(OutputPicture picture);
    // Draws the whole window again and sends it to the desktop.
    void redraw();
    // Shows the window, the first frame drawn into it already.
    void show();
    void toggleFullScreen();
    void pointerPressAt(double xFraction, double yFraction);
    void keyboardFocusGained();

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool shown_ = false;
    bool locksSent_ = false;
    bool redrawPending_ = false;
    // The window was maximised when it went full screen.
    bool maximisedBeforeFullScreen_ = false;

    // The frame on display, kept to draw it again: colour indexes.
    std::vector<std::uint8_t> frame_;
    int frameWidthPx_ = 0;
    int frameHeightPx_ = 0;
    PictureScaler scaler_;
    // The surface's rectangles a present sends to the desktop.
    std::vector<SDL_Rect> updateRectangles_;
    // The palette in the pixel format of the surface it was made for.
    OutputColours colours_;
    std::uint32_t coloursFormat_ = 0;
    // The surface may not hold the frame: the window's size or the frame's
    // changed since the frame was last drawn whole.
    bool surfaceStale_ = false;
    // The surface the frame was last drawn into whole.
    const std::uint8_t* drawnPixels_ = nullptr;
    int drawnWidthPx_ = 0;
    int drawnHeightPx_ = 0;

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
