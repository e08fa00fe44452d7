// The window on the desktop, in what it decides without one: the scale it
// opens at, the video drivers it lets SDL try, what it says when there is
// no display, and which window is maximised again after full screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/sdl_window.hpp"

namespace xword::platform {
namespace {

TEST(SdlWindow, OpensAtTheLargestWholeScaleThatFits)
{
    struct Case {
        int widthPx;
        int heightPx;
        int scale;
    };
    const Case cases[] = {
        {640, 480, 1},   {1279, 959, 1},  {1280, 960, 2},  {1920, 1080, 2}, {1920, 959, 1},
        {3840, 2160, 4}, {2560, 1440, 3}, {5000, 1000, 2}, {320, 240, 1},   {0, 0, 1},
    };
    for (const Case& example : cases)
        EXPECT_EQ(largestWholeScale(example.widthPx, example.heightPx), example.scale)
            << example.widthPx << "x" << example.heightPx;
}

TEST(SdlWindow, TriesOnlyTheVideoDriversThatShowTheWindow)
{
    const std::vector<std::string_view> all = {"x11", "wayland", "kmsdrm", "offscreen", "dummy", "evdev"};
    EXPECT_EQ(visibleVideoDrivers(all, false), "x11,kmsdrm");
    EXPECT_EQ(visibleVideoDrivers(all, true), "x11,wayland,kmsdrm");
    const std::vector<std::string_view> unseen = {"offscreen", "dummy", "evdev"};
    EXPECT_EQ(visibleVideoDrivers(unseen, true), "none");
    EXPECT_EQ(visibleVideoDrivers({}, false), "none");
    const std::vector<std::string_view> onlyWayland = {"wayland"};
    EXPECT_EQ(visibleVideoDrivers(onlyWayland, false), "none");
}

TEST(SdlWindow, SaysWhichDisplayCouldNotBeOpened)
{
    EXPECT_EQ(noDisplayReason(":7", "wayland-0"), "the display ':7' could not be opened");
    EXPECT_EQ(noDisplayReason("", "wayland-0"), "the Wayland display 'wayland-0' could not be opened");
    EXPECT_EQ(noDisplayReason(nullptr, "wayland-0"), "the Wayland display 'wayland-0' could not be opened");
    EXPECT_EQ(noDisplayReason("", ""), "no display found (DISPLAY is not set)");
    EXPECT_EQ(noDisplayReason(nullptr, nullptr), "no display found (DISPLAY is not set)");
}

// Each Alt+Enter in turn, from a window with these flags, and what it does:
// 'F' into full screen, 'w' back to a window, 'M' back and maximised again.
TEST(SdlWindow, AWindowMaximisedBeforeFullScreenIsMaximisedAfterIt)
{
    constexpr Uint32 kMaximised = SDL_WINDOW_MAXIMIZED;
    constexpr Uint32 kFullScreen = SDL_WINDOW_FULLSCREEN_DESKTOP;
    struct Case {
        const char* what;
        std::vector<Uint32> flags;
        const char* steps;
    };
    const Case cases[] = {
        {"a window at its size", {0, kFullScreen, 0, kFullScreen}, "FwFw"},
        {"a maximised window", {kMaximised, kFullScreen | kMaximised}, "FM"},
        {"maximised, then restored by the player", {kMaximised, kFullScreen, 0, kFullScreen}, "FMFw"},
        {"restored, then maximised by the player", {0, kFullScreen, kMaximised, kFullScreen}, "FwFM"},
        {"started full screen", {kFullScreen, 0, kFullScreen}, "wFw"},
    };
    for (const Case& example : cases) {
        FullScreenToggle toggle;
        std::string steps;
        for (const Uint32 flags : example.flags) {
            const FullScreenStep step = toggle.next(flags);
            steps += step.toFullScreen ? (step.maximiseAfter ? '?' : 'F') : (step.maximiseAfter ? 'M' : 'w');
        }
        EXPECT_EQ(steps, example.steps) << example.what;
    }
}

}  // namespace
}  // namespace xword::platform
