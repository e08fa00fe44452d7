#pragma once
// The game's window on the desktop: SDL's video started on a driver that
// shows it to the player, the window made at the largest whole scale of the
// screen that fits the desktop, its full screen, and its surface in memory.
//
// Units: window sizes in pixels of the desktop; the screen is 640x480
// (screen/units.hpp).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace xword::platform {

// The text of the window's title bar.
inline constexpr const char* kWindowTitle = "QUORBELLA Crossword - Puzzle #11";

enum class WindowStart { Window, FullScreen };

// The smallest window: half the screen each way, so that the grid's lines
// and letters still show.
inline constexpr int kMinimumWindowWidthPx = 320;
inline constexpr int kMinimumWindowHeightPx = 240;

// The largest whole multiple of the screen's size that fits in an area of
// this size, and at least 1.
int largestWholeScale(int widthPx, int heightPx);

// The video drivers SDL may try, of those it has, in its order, comma
// separated: none of those that run the game unseen (off-screen, dummy,
// evdev), and Wayland only on a Wayland desktop; "none" when none is left.
std::string visibleVideoDrivers(std::span<const std::string_view> drivers, bool waylandDesktop);

// Why SDL found no display, in one line, from the DISPLAY and
// WAYLAND_DISPLAY of the environment (either may be missing).
std::string noDisplayReason(const char* display, const char* waylandDisplay);

// What Alt+Enter does to the window: into full screen or out of it, and
// whether it is maximised again after.
struct FullScreenStep {
    bool toFullScreen = false;
    bool maximiseAfter = false;
};

// The window's size in the coordinates of its mouse events, which a
// high-DPI window may have fewer of than pixels of its surface.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// A window maximised when it went full screen is maximised again when it
// leaves full screen; any other window comes back at its size.
class FullScreenToggle {
public:
    // The step for a window with these SDL window flags, remembering
    // whether it is maximised as it goes full screen.
    FullScreenStep next(std::uint32_t windowFlags);

private:
    bool maximisedBeforeFullScreen_ = false;
};

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Starts SDL's video and makes the window, hidden, or the full screen;
    // on failure says why in one line.
    std::optional<std::string> open(WindowStart start);

    SDL_Window* window() const { return window_; }
    bool shown() const { return shown_; }

    // The window's surface in memory; nothing when the desktop gives none.
    SDL_Surface* surface() const;
    void show();
    // Sends all of the surface to the desktop.
    void sendWhole();
    // Sends these rectangles of the surface to the desktop; false when they
    // could not be sent.
    bool send(std::span<const SDL_Rect> rectangles);
    WindowSize size() const;
    // Goes full screen or back; false when the desktop refused.
    bool toggleFullScreen();

private:
    std::optional<std::string> startVideo();
    // Makes the window at the largest whole scale that fits the desktop.
    std::optional<std::string> create(WindowStart start);
    // Makes a window smaller when its frame would not fit the desktop.
    void fitFrameIn(const SDL_Rect& usable, int scale);

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool shown_ = false;
    FullScreenToggle fullScreen_;
};

}  // namespace xword::platform
