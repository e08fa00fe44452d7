#include "platform/window/window_input.hpp"

#include <SDL.h>

#include <utility>

#include "screen/picture_area.hpp"

namespace xword::platform {

namespace {

using screen::HostInput;
using screen::HostInputCode;

// Alt+Enter, not held down: the window's own key.
bool togglesFullScreen(const SDL_KeyboardEvent& key)
{
    const SDL_Scancode scancode = key.keysym.scancode;
    return (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0 && key.repeat == 0;
}

}  // namespace

WindowInput::WindowInput(std::function<PressGeometry()> geometry) : geometry_(std::move(geometry)) {}

WindowRequest WindowInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        return WindowRequest::None;
    case SDL_WINDOWEVENT:
        return windowEvent(event);
    case SDL_MOUSEBUTTONDOWN: {
        // A tap comes as a finger event too; its copy as a click is dropped.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
            return WindowRequest::None;
        const PressGeometry geometry = geometry_();
        if (geometry.windowWidth > 0 && geometry.windowHeight > 0)
            pressAt((event.button.x + 0.5) / geometry.windowWidth, (event.button.y + 0.5) / geometry.windowHeight,
                    geometry);
        return WindowRequest::None;
    }
    case SDL_FINGERDOWN:
        pressAt(event.tfinger.x, event.tfinger.y, geometry_());
        return WindowRequest::None;
    default:
        break;
    }
    translator_.translate(event, inputs_);
    if (event.type == SDL_KEYDOWN && togglesFullScreen(event.key))
        return WindowRequest::ToggleFullScreen;
    return WindowRequest::None;
}

// A redraw is asked once for all the events that came together.
WindowRequest WindowInput::windowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return WindowRequest::NewSurface;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        return WindowRequest::Redraw;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        keyboardFocusGained();
        return WindowRequest::None;
    default:
        return WindowRequest::None;
    }
}

std::optional<HostInput> WindowInput::take()
{
    if (inputs_.empty())
        return std::nullopt;
    const HostInput input = inputs_.front();
    inputs_.pop_front();
    return input;
}

// SDL learns the keyboard's lock states as the window gains the keyboard
// focus, before any key reaches it; the game learns them once, then keeps
// its own.
void WindowInput::keyboardFocusGained()
{
    if (locksSent_)
        return;
    locksSent_ = true;
    const SDL_Keymod modifiers = SDL_GetModState();
    inputs_.push_back(HostInput{.code = HostInputCode::LockStates,
                              .numLock = (modifiers & KMOD_NUM) != 0,
                              .capsLock = (modifiers & KMOD_CAPS) != 0});
}

// The picture is drawn in the surface's pixels, which a high-DPI window may
// have more of than window coordinates.
void WindowInput::pressAt(double xFraction, double yFraction, const PressGeometry& geometry)
{
    const std::optional<screen::Pixel> pixel =
        screen::framePixelAt(xFraction * geometry.outputWidthPx, yFraction * geometry.outputHeightPx,
                             geometry.outputWidthPx, geometry.outputHeightPx, geometry.frameWidthPx,
                             geometry.frameHeightPx);
    if (pixel)
        inputs_.push_back(HostInput{.code = HostInputCode::PointerPress, .xPx = pixel->x, .yPx = pixel->y});
}

}  // namespace xword::platform
