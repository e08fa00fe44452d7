// A bare SDL window, opened the way the game opens its window, that then
// only waits: the floor that bench/idle_cpu.sh measures the game's window
// against (start to first picture, idle CPU, wake-ups, memory, threads).
//
// Usage: xword_bare_window [TITLE]
//
// The window is the largest whole multiple of 640x480 that fits the
// display's usable area, centred, painted black in the window's own surface
// (no renderer). It is drawn again when its size changes or it is exposed,
// and the program ends at SDL's quit event (window closed, SIGINT, SIGTERM).

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPictureWidthPx = 640;
constexpr int kPictureHeightPx = 480;

// Paints the window's surface black and sends it to the desktop.
bool paint(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const char* title = argc > 1 ? argv[1] : "bare window";

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "xword_bare_window: %s\n", SDL_GetError());
        return 1;
    }

    SDL_Rect usable{0, 0, kPictureWidthPx, kPictureHeightPx};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
            usable = {0, 0, mode.w, mode.h};
    }
    const int scale = std::max(1, std::min(usable.w / kPictureWidthPx, usable.h / kPictureHeightPx));
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kPictureWidthPx * scale, kPictureHeightPx * scale,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "xword_bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_ShowWindow(window);
    SDL_UpdateWindowSurface(window);
    SDL_StartTextInput();

    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT)
            break;
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_EXPOSED))
            paint(window);
    }

    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
