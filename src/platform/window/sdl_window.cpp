#include "platform/window/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "screen/units.hpp"

namespace xword::platform {

namespace {

using screen::kScreenHeightPx;
using screen::kScreenWidthPx;

// SDL's error text on one line.
std::string sdlError()
{
    std::string text = SDL_GetError();
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.empty())
        text = "unknown error";
    return text;
}

// Leaves SDL only the video drivers that show a window to the player,
// unless SDL_VIDEODRIVER names one: the off-screen drivers would otherwise
// run the game unseen where there is no display. Wayland is tried only under
// a Wayland desktop, where WAYLAND_DISPLAY is always set; elsewhere the
// attempt only prints complaints.
void chooseVideoDrivers()
{
    if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen && *chosen)
        return;
    std::vector<std::string_view> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        drivers.emplace_back(SDL_GetVideoDriver(i));
    const std::string chosen = visibleVideoDrivers(drivers, SDL_getenv("WAYLAND_DISPLAY") != nullptr);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, chosen.c_str());
}

// The part of the desktop a window may take, or all of it where the desktop
// does not tell; the screen's size where it tells neither.
SDL_Rect usableBounds()
{
    SDL_Rect usable{0, 0, kScreenWidthPx, kScreenHeightPx};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
            usable = {0, 0, mode.w, mode.h};
    }
    return usable;
}

}  // namespace

int largestWholeScale(int widthPx, int heightPx)
{
    return std::max(1, std::min(widthPx / kScreenWidthPx, heightPx / kScreenHeightPx));
}

std::string visibleVideoDrivers(std::span<const std::string_view> drivers, bool waylandDesktop)
{
    std::string chosen;
    for (const std::string_view name : drivers) {
        if (name == "offscreen" || name == "dummy" || name == "evdev")
            continue;
        if (name == "wayland" && !waylandDesktop)
            continue;
        if (!chosen.empty())
            chosen += ',';
        chosen += name;
    }
    return chosen.empty() ? "none" : chosen;
}

std::string noDisplayReason(const char* display, const char* waylandDisplay)
{
    if (display && *display)
        return std::string("the display '") + display + "' could not be opened";
    if (waylandDisplay && *waylandDisplay)
        return std::string("the Wayland display '") + waylandDisplay + "' could not be opened";
    return "no display found (DISPLAY is not set)";
}

FullScreenStep FullScreenToggle::next(std::uint32_t windowFlags)
{
    if ((windowFlags & SDL_WINDOW_FULLSCREEN) != 0)
        return {.toFullScreen = false, .maximiseAfter = maximisedBeforeFullScreen_};
    maximisedBeforeFullScreen_ = (windowFlags & SDL_WINDOW_MAXIMIZED) != 0;
    return {.toFullScreen = true, .maximiseAfter = false};
}

SdlWindow::~SdlWindow()
{
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_Quit();
}

std::optional<std::string> SdlWindow::open(WindowStart start)
{
    if (std::optional<std::string> error = startVideo())
        return error;
    if (std::optional<std::string> error = create(start))
        return error;
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidthPx, kMinimumWindowHeightPx);
    if (!SDL_GetWindowSurface(window_))
        return sdlError();
    SDL_StartTextInput();
    return std::nullopt;
}

std::optional<std::string> SdlWindow::startVideo()
{
    // SDL turns SIGINT and SIGTERM into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    chooseVideoDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return noDisplayReason(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
    videoStarted_ = true;
    // The window's own surface in memory, sent to the desktop as it is: no
    // graphics driver, no threads of its own. Wayland has no such surface;
    // there SDL keeps the surface in a texture of its own.
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "wayland")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::nullopt;
}

// The largest whole multiple of 640x480 that fits the desktop, where the
// desktop tells its size. The window is made at that size, centred, so that
// without a window manager it does not grow off the screen.
std::optional<std::string> SdlWindow::create(WindowStart start)
{
    const SDL_Rect usable = usableBounds();
    const int scale = largestWholeScale(usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (start == WindowStart::FullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidthPx * scale,
                               kScreenHeightPx * scale, flags);
    if (!window_)
        return sdlError();
    if (start == WindowStart::Window)
        fitFrameIn(usable, scale);
    return std::nullopt;
}

// With a window manager the frame around the window takes room too.
void SdlWindow::fitFrameIn(const SDL_Rect& usable, int scale)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        return;
    const int framed = largestWholeScale(usable.w - left - right, usable.h - top - bottom);
    if (framed >= scale)
        return;
    SDL_SetWindowSize(window_, kScreenWidthPx * framed, kScreenHeightPx * framed);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

SDL_Surface* SdlWindow::surface() const
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return nullptr;
    return surface;
}

void SdlWindow::show()
{
    SDL_ShowWindow(window_);
    shown_ = true;
}

void SdlWindow::sendWhole()
{
    SDL_UpdateWindowSurface(window_);
}

bool SdlWindow::send(std::span<const SDL_Rect> rectangles)
{
    return SDL_UpdateWindowSurfaceRects(window_, rectangles.data(), static_cast<int>(rectangles.size())) == 0;
}

WindowSize SdlWindow::size() const
{
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

// The pointer is hidden while the window is full screen.
bool SdlWindow::toggleFullScreen()
{
    const FullScreenStep step = fullScreen_.next(SDL_GetWindowFlags(window_));
    if (SDL_SetWindowFullscreen(window_, step.toFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (step.maximiseAfter)
        SDL_MaximizeWindow(window_);
    SDL_ShowCursor(step.toFullScreen ? SDL_DISABLE : SDL_ENABLE);
    return true;
}

}  // namespace xword::platform
