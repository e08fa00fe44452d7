#include "platform/window/window_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "platform/window/speech.hpp"
#include "screen/last_screen.hpp"

namespace xword::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait with no deadline sleeps when the desktop's event queue
// cannot be waited on, before it tries again.
constexpr std::chrono::milliseconds kWaitAfterError{100};

}  // namespace

WindowHost::WindowHost() : input_([this] { return pressGeometry(); }) {}

WindowHost::~WindowHost() = default;

std::optional<std::string> WindowHost::open(WindowStart start)
{
    return window_.open(start);
}

// Keeps the frame and draws what changed. Until the window is shown, and
// whenever the surface is new (the window's size changed), all of it is
// drawn.
void WindowHost::present(const screen::Frame& frame)
{
    if (!picture_.keep(frame))
        return;
    speak(frame);
    if (!window_.shown()) {
        show();
        return;
    }
    SDL_Surface* surface = window_.surface();
    if (!surface)
        return;
    if (!picture_.holds(*surface)) {
        redraw();
        return;
    }
    const std::span<const SDL_Rect> drawn = picture_.drawChanged(frame, *surface);
    if (!drawn.empty() && !window_.send(drawn))
        redraw();
}

void WindowHost::speak(const screen::Frame& frame)
{
    if (!speech_ || !frame.shown)
        return;
    const std::string said = narration_.tell(*frame.shown).said;
    if (said.empty())
        return;
    bool spoken = true;
    if (!titleSaid_) {
        titleSaid_ = true;
        spoken = speech_->say(kWindowTitle, Interrupt::Yes) && speech_->say(said, Interrupt::No);
    } else {
        spoken = speech_->say(said, Interrupt::Yes);
    }
    if (!spoken) {
        std::fprintf(stderr, "xword11: the speech service stopped answering; the game plays on silent\n");
        speech_ = nullptr;
    }
}

// The surface keeps the picture while the window is covered; it is drawn
// into again only when it no longer holds the frame.
void WindowHost::redraw()
{
    redrawPending_ = false;
    if (!window_.shown() || !picture_.hasFrame())
        return;
    SDL_Surface* surface = window_.surface();
    if (!surface)
        return;
    if (!picture_.holds(*surface))
        picture_.drawWhole(*surface);
    window_.sendWhole();
}

// Shown full screen, or placed by a window manager, the window may have
// another size by then, and a surface of that size to draw into again.
void WindowHost::show()
{
    if (SDL_Surface* surface = window_.surface())
        picture_.drawWhole(*surface);
    window_.show();
    redraw();
}

std::optional<screen::HostInput> WindowHost::takeInput()
{
    handleQueuedEvents();
    return input_.take();
}

screen::TimePoint WindowHost::now()
{
    return screen::Clock::now();
}

bool WindowHost::inputWaiting()
{
    handleQueuedEvents();
    return input_.waiting();
}

bool WindowHost::quitRequested()
{
    handleQueuedEvents();
    return input_.quitRequested();
}

// A window no frame has shown yet is shown first, with the last frame.
void WindowHost::keepLastScreenUntilKey()
{
    if (!window_.shown() && picture_.hasFrame())
        show();
    screen::keepLastScreenUntilKey(*this);
}

// Handles window events until the deadline, a quit request or, when asked
// to, a key press. Waiting happens in the desktop's event queue, so an idle
// game sleeps; only the last fraction of a millisecond is slept off directly.
// A wait with no deadline sleeps until an event comes: SIGINT and SIGTERM
// wake it too, as SDL turns them into a quit event.
void WindowHost::wait(screen::TimePoint deadline, screen::Wake wake)
{
    for (;;) {
        handleQueuedEvents();
        if (input_.quitRequested() || (wake == screen::Wake::OnInput && input_.waiting()))
            return;
        SDL_Event event;
        if (deadline == screen::TimePoint::max()) {
            if (SDL_WaitEvent(&event) != 0)
                handle(event);
            else
                std::this_thread::sleep_for(kWaitAfterError);
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return;
        const auto remaining = deadline - now;
        const auto slice = std::min<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count(),
                                               INT_MAX);
        if (slice == 0) {
            std::this_thread::sleep_for(remaining);
            continue;
        }
        if (SDL_WaitEventTimeout(&event, static_cast<int>(slice)) != 0)
            handle(event);
    }
}

void WindowHost::handleQueuedEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
    if (redrawPending_)
        redraw();
}

void WindowHost::handle(const SDL_Event& event)
{
    switch (input_.handle(event)) {
    case WindowRequest::None:
        return;
    case WindowRequest::NewSurface:
        picture_.surfaceChanged();
        redrawPending_ = true;
        return;
    case WindowRequest::Redraw:
        redrawPending_ = true;
        return;
    case WindowRequest::ToggleFullScreen:
        if (window_.toggleFullScreen())
            redraw();
        return;
    }
}

PressGeometry WindowHost::pressGeometry() const
{
    PressGeometry geometry{.frameWidthPx = picture_.frameWidthPx(), .frameHeightPx = picture_.frameHeightPx()};
    const WindowSize size = window_.size();
    geometry.windowWidth = size.width;
    geometry.windowHeight = size.height;
    if (const SDL_Surface* surface = window_.surface()) {
        geometry.outputWidthPx = surface->w;
        geometry.outputHeightPx = surface->h;
    }
    return geometry;
}

WindowHostResult createWindowHost(WindowStart start)
{
    auto host = std::make_unique<WindowHost>();
    if (std::optional<std::string> error = host->open(start))
        return {nullptr, "cannot open the game's window: " + *error};
    return {std::move(host), {}};
}

}  // namespace xword::platform
