#pragma once
// The window host: the game's screen in a desktop window, its keys from the
// desktop's keyboard. It composes the window on the desktop (sdl_window.hpp),
// the picture drawn into the window's surface (window_picture.hpp) and the
// window's events as the game's inputs (window_input.hpp).

#include <memory>
#include <optional>
#include <string>

#include "platform/shared/narration.hpp"
#include "platform/window/sdl_window.hpp"
#include "platform/window/window_input.hpp"
#include "platform/window/window_picture.hpp"
#include "screen/host.hpp"

union SDL_Event;
struct SDL_Window;

namespace xword::platform {

class Speech;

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
class WindowHost final : public screen::Host {
public:
    WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost() override;

    // Opens the window, or the full screen; on failure says why in one line.
    std::optional<std::string> open(WindowStart start);

    void present(const screen::Frame& frame) override;
    std::optional<screen::HostInput> takeInput() override;
    bool inputWaiting() override;
    bool quitRequested() override;
    screen::TimePoint now() override;
    void wait(screen::TimePoint deadline, screen::Wake wake) override;

    // The window, for the benchmarks and tests that look into its surface.
    SDL_Window* window() const { return window_.window(); }

    // Keeps the last frame on display until a key press or a quit request.
    void keepLastScreenUntilKey();

    // Says through `speech` what each frame shown tells in words (none:
    // silent); the first after the window's title. Each key's sentences cut
    // short those still being said.
    void speakWith(Speech* speech) { speech_ = speech; }

private:
    void handleQueuedEvents();
    void handle(const SDL_Event& event);
    // Where a press on the window falls on the frame on display.
    PressGeometry pressGeometry() const;
    // Draws the whole window again and sends it to the desktop.
    void redraw();
    // Shows the window, the first frame drawn into it already.
    void show();
    // Says what changed with the frame, when the window speaks.
    void speak(const screen::Frame& frame);

    SdlWindow window_;
    WindowPicture picture_;
    WindowInput input_;
    bool redrawPending_ = false;
    Speech* speech_ = nullptr;
    Narration narration_;
    bool titleSaid_ = false;
};

struct WindowHostResult {
    std::unique_ptr<WindowHost> host;
    std::string error;  // one line, set when there is no host
};

// Opens the game's window, or says in one line why there is no display to
// open it on.
WindowHostResult createWindowHost(WindowStart start = WindowStart::Window);

}  // namespace xword::platform
