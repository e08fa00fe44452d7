#pragma once
// The window's events as the game's inputs: key presses, pointer presses on
// the picture, the keyboard's lock states and the quit request, queued in
// the order they came; and what the other events ask of the window itself.
//
// Units: a press is reported at the pixel of the frame on display under it
// (screen/picture_area.hpp); presses on the black bars around the picture
// are dropped.

#include <deque>
#include <functional>
#include <optional>

#include "platform/window/sdl_keys.hpp"
#include "screen/host.hpp"

union SDL_Event;

namespace xword::platform {

// What an event asks of the window, besides any input it gives the game.
enum class WindowRequest {
    None,
    Redraw,            // exposed or restored: send the picture again
    NewSurface,        // resized: draw the picture again into a new surface
    ToggleFullScreen,  // Alt+Enter
};

// Where a press on the window falls: the window's size in the coordinates
// of its mouse events, the surface's in pixels (more of them in a high-DPI
// window), and the frame's on display.
struct PressGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidthPx = 0;
    int outputHeightPx = 0;
    int frameWidthPx = 0;
    int frameHeightPx = 0;
};

class WindowInput {
public:
    // `geometry` tells where presses fall, asked for at each press.
    explicit WindowInput(std::function<PressGeometry()> geometry);

    // Queues the inputs the event gives, and says what it asks of the window.
    WindowRequest handle(const SDL_Event& event);

    // Takes the first input queued.
    std::optional<screen::HostInput> take();
    bool waiting() const { return !inputs_.empty(); }
    // The window was closed, or the process told to end.
    bool quitRequested() const { return quit_; }

private:
    WindowRequest windowEvent(const SDL_Event& event);
    void keyboardFocusGained();
    // Queues a press at a point of the window, given as fractions of its
    // width and height, when it falls on the picture.
    void pressAt(double xFraction, double yFraction, const PressGeometry& geometry);

    std::function<PressGeometry()> geometry_;
    SdlKeyTranslator translator_;
    std::deque<screen::HostInput> inputs_;
    bool locksSent_ = false;
    bool quit_ = false;
};

}  // namespace xword::platform
